#pragma once

#include "frame/U_Datamodule_Library.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class QWidget;

// The small database chores that recur everywhere. Each runs one statement on the module's
// connection (or the one given) and frees its query before returning, also when it fails.
// Names that reach the statement text (a sequence, a configuration column, a table or column
// of BuscaValor) are checked first: anything but a plain name is refused with ModuleError.

QDateTime DataServidor(const QSqlDatabase &db = Data_Base());
QString UsuarioAtual(const QSqlDatabase &db = Data_Base());
int EmpresaAtual(const QSqlDatabase &db = Data_Base());
// "<Todas>" for a code of 0 or less, without a query; an empty text when no company has it.
QString NomeEmpresa(double codigoEmpresa, const QSqlDatabase &db = Data_Base());
// Any failure becomes "Sequence <name> não existe!".
double ProximoValorSequencia(const QString &nome, const QSqlDatabase &db = Data_Base());
// Null when the configuration table has no row.
QVariant ValorConfiguracao(const QString &coluna, const QSqlDatabase &db = Data_Base());
// The key column may be a plain name or upper(), lower() or trim() of one. The key is bound as
// text; a null key finds nothing. The extra condition is the caller's own SQL text.
QVariant BuscaValor(const QString &tabela, const QString &colunaResultado,
    const QString &colunaChave, const QVariant &chave, const QString &condicao = QString(),
    const QSqlDatabase &db = Data_Base());
void LimpaClausulaIn(int chave, const QSqlDatabase &db = Data_Base());
// Numbers go to NUMERO, dates to DATA, texts to CARACTER; any other type is refused with
// "Tipo de dado inválido!" and nothing is inserted.
void InsereClausulaIn(int chave, const QVariant &valor, const QSqlDatabase &db = Data_Base());
// Runs on the connection registered under databaseName (a label job's own connection).
void RegistraUsoLayout(const QString &databaseName, double idLayout);
// The statement it runs (its value bound as :id_layout_exp), for a caller that keeps it prepared.
QString ComandoRegistraUsoLayout();

QString NomeTerminal();
QString PastaTemporaria();

// Text fields become read-only, every other input control is enabled or disabled; containers
// are walked first, in their children's order.
void HabilitaControles(QWidget *container, bool habilita);
