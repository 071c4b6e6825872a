#pragma once

// The station started the way the login starts it: a module session (the demo plant changed
// first by the test's statements, the demo operator's connection handed over), the real login
// window shown on station ESTACAO01, and the station window created over it. Every message is
// answered with OK and kept.

#include "frame/Database.h"
#include "login/U_ImpressaoEtiquetasLogin.h"
#include "station/U_ImpressaoEtiquetas.h"
#include "support/ModuleSession.h"
#include "support/VerificaEtiquetas.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QSqlField>
#include <QSqlQueryModel>
#include <QTest>

#include <memory>

// The working day is the calendar day whatever the hour the tests run (the demo plant's day
// starts at 05:00).
inline const QStringList kDiaDoCalendario
    = { "UPDATE nivor_pcp.parametros SET hora_inicio_dia = NULL" };

// The station's default scale (the network one) answering on a loopback port of the test's.
inline QString balancaDaEstacaoNaPorta(quint16 porta)
{
    return QString("UPDATE nivor_pcp.parametro_balanca_item SET ip_porta = %1 "
                   "WHERE id_parametro_balanca_item = 1")
        .arg(porta);
}

struct MensagemRecebida
{
    QMessageBox::Icon icone;
    QString texto;
};

class EstacaoDemo
{
public:
    explicit EstacaoDemo(const QString &purpose, const QStringList &ajustes = {})
        : m_sessao(purpose, ajustes)
    {
        // The host sets its connection's company before handing it over (the demo plant's).
        Db::run(m_sessao.host(), "SELECT nivor.pkg_nivor_set_empresa(1)");
        qputenv("ClientName", "ESTACAO01");
        m_sessao.messages().answer = [this](const MessageRequest &r) {
            mensagens.append({ r.icon, r.text });
            return responde ? responde(r) : QMessageBox::Ok;
        };
        login = std::make_unique<TF_ImpressaoEtiquetasLogin>();
        login->show();
    }

    ~EstacaoDemo()
    {
        estacao.reset();
        login.reset();
    }

    // Picks a line at the login, as the operator does before OK.
    void escolheLinha(int idLinha)
    {
        for (int row = 0; row < login->Q_Linha->rowCount(); ++row) {
            if (login->Q_Linha->record(row).value("id_linha_producao").toInt() == idLinha)
                login->DBLookupComboBox2->setCurrentIndex(row);
        }
        QCOMPARE_EQ(login->linhaAtual().value("id_linha_producao").toInt(), idLinha);
    }

    // The user's reversal permission and reading form as the login's OK leaves them; a null
    // type is a user without a row. The plant's row says the same, since the server holds the
    // user to it too.
    void permissaoEstorno(const QVariant &tipo, const QString &formaLeitura = "A")
    {
        Db::run(admin(),
            "UPDATE nivor_pcp.parametro_usuario_estorno SET tipo_permissao_estorno = :tipo, "
            "forma_leitura = :forma WHERE codigo_empresa = 1 AND usuario = :usuario",
            { { "tipo", tipo.isNull() ? QVariant() : tipo.toString() },
                { "forma", tipo.isNull() ? QVariant() : formaLeitura },
                { "usuario", Db::scalar(operador(), "SELECT session_user") } });
        QSqlRecord record;
        if (!tipo.isNull()) {
            record.append(QSqlField("tipo_permissao_estorno", QMetaType(QMetaType::QString)));
            record.append(QSqlField("forma_leitura", QMetaType(QMetaType::QString)));
            record.setValue(0, tipo);
            record.setValue(1, formaLeitura);
        }
        login->Q_DireitosUsuarioEstorno = record;
    }

    // Creates the station as the login does; shown, its start-up runs.
    TF_ImpressaoEtiquetas *criaEstacao()
    {
        estacao.reset(new TF_ImpressaoEtiquetas(login.get()));
        F_ImpressaoEtiquetas = estacao.get();
        return estacao.get();
    }

    TF_ImpressaoEtiquetas *abreEstacao()
    {
        criaEstacao()->show();
        return estacao.get();
    }

    QSqlDatabase admin() const { return m_sessao.admin(); }
    // The station's boxes against what its own printers received, at the test's end.
    void confereEtiquetas(const QStringList &pastas, const QStringList &arquivos = {}) const
    {
        verificaEtiquetas(admin(), m_desde, pastas, arquivos, QStringLiteral("ESTACAO01"));
    }
    // The demo operator's own connection, as another station of the plant would have it.
    QSqlDatabase operador() const { return m_sessao.host(); }

    // What the operator was told, each text on one line (windows that say nothing themselves,
    // such as the release login, left out).
    QStringList textos() const
    {
        QStringList lista;
        for (const MensagemRecebida &m : mensagens) {
            if (!m.texto.isEmpty())
                lista << m.texto.simplified();
        }
        return lista;
    }

    std::unique_ptr<TF_ImpressaoEtiquetasLogin> login;
    std::unique_ptr<TF_ImpressaoEtiquetas> estacao;
    QList<MensagemRecebida> mensagens;
    // Answers in place of OK when set: acts in one of the module's own windows while it is
    // shown (pressing its buttons), or picks a question's button.
    MessageAnswerer responde;

private:
    // The database is the test's own, so every box in it is the test's, also one it dates back.
    QDateTime m_desde = QDateTime::currentDateTime().addDays(-1);
    ModuleSession m_sessao;
};

template<typename T = QWidget> T *controle(QWidget *janela, const char *name)
{
    T *found = janela->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// A portioned-product bar code: product, gross and net grams, pieces, production date.
inline QString porcionado(int produto, int bruto, int liquido, int pecas, const QDate &data)
{
    return QStringLiteral("F%1%2%3%4%5")
        .arg(produto, 8, 10, QLatin1Char('0'))
        .arg(bruto, 6, 10, QLatin1Char('0'))
        .arg(liquido, 6, 10, QLatin1Char('0'))
        .arg(pecas, 3, 10, QLatin1Char('0'))
        .arg(data.toString(QStringLiteral("ddMMyyyy")));
}

// The product typed and left, as the operator does once production started (the work buttons
// on; the demo's scales are not there).
inline void entraProduto(TF_ImpressaoEtiquetas *e, const QString &codigo)
{
    auto *produto = controle<QLineEdit>(e, "Edit2");
    if (!produto->isEnabled())
        e->Habilita_Desabilita_Botoes(true);
    produto->setText(codigo);
    emit produto->editingFinished();
}
