/*
 * Gathers the small helpers that forms and label code share: single-value queries, the CLAUSULA_IN
 * work table, terminal and folder names, and switching input controls on or off. The query helpers
 * pair a statement constant with Db::scalar or Db::run and convert the result. Values are bound,
 * while names that have to stand in the statement text are checked before arg() puts them there.
 * InsereClausulaIn adds to whatever a key already holds, so a caller that wants a fresh list calls
 * LimpaClausulaIn with the same key first.
 */
#include "frame/U_NIVOR.h"

#include "frame/Database.h"
#include "frame/Errors.h"
#include "frame/SqlIdentifier.h"
#include "frame/TextoSQL.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTextEdit>

namespace {

// The statements of the common helpers. %1, %2 and %3 stand for names checked as identifiers
// (or a column of a fixed list) before they are filled in.
const char kDataServidor[] = R"(SELECT localtimestamp(0) "Data" FROM dual)";
// The alias is quoted because USER is a reserved word.
const char kUsuarioAtual[] = R"(select user "USER" from dual)";
const char kEmpresaAtual[] = R"(select nivor.pkg_nivor_get_empresa() "EMPRESA" from dual)";
const char kNomeEmpresa[]
    = R"(select RAZAO_SOCIAL NOME from NIVOR_FIS.EMPRESA WHERE Codigo_Empresa=:empresa)";
// The sequence name is bound as a value here, not written into the statement text.
const char kProximoValor[] = R"(SELECT nextval(:nome) "SEQUENCIAL" FROM dual)";
const char kValorConfiguracao[] = R"(SELECT %1 FROM NIVOR.CONFIG_NIVOR)";
// The result column, the table and the key column, in that order; ":1" is a bind name, which arg()
// leaves alone.
const char kBuscaValor[] = R"(SELECT %1 FROM %2 WHERE %3 = :1)";
const char kLimpaClausulaIn[] = R"(DELETE FROM NIVOR.CLAUSULA_IN WHERE CHAVE = :Chave)";
// %1 is filled with one of the three column names fixed in InsereClausulaIn, not with text from a
// caller.
const char kInsereClausulaIn[]
    = R"(INSERT INTO NIVOR.CLAUSULA_IN (CHAVE, %1) VALUES (:CHAVE, :DADOS))";
const char kRegistraUsoLayout[]
    = R"(select nivor_ven.pkg_layout_exp_setar_data_utilizacao(:id_layout_exp))";

void requireName(const QString &name, const QString &what)
{
    if (!isSqlIdentifier(name))
        throw ModuleError(QStringLiteral("Nome de %1 inválido: \"%2\".").arg(what, name));
}

// A key column: a plain name, or upper(), lower() or trim() of one.
void requireKeyColumn(const QString &column)
{
    // Captures the name inside one function call: "upper( NOME )" gives "NOME". The inner part may
    // hold no parentheses, so "trim(upper(NOME))" does not match and the whole text is then
    // checked as a name.
    static const QRegularExpression wrapped(
        QStringLiteral("^\\s*(?:upper|lower|trim)\\s*\\(\\s*([^()]*?)\\s*\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = wrapped.match(column);
    requireName(match.hasMatch() ? match.captured(1) : column, QStringLiteral("coluna"));
}

} // namespace

QDateTime DataServidor(const QSqlDatabase &db)
{
    return Db::scalar(db, QString::fromLatin1(kDataServidor)).toDateTime();
}

QString UsuarioAtual(const QSqlDatabase &db)
{
    return Db::scalar(db, QString::fromLatin1(kUsuarioAtual)).toString();
}

int EmpresaAtual(const QSqlDatabase &db)
{
    return Db::scalar(db, QString::fromLatin1(kEmpresaAtual)).toInt();
}

QString NomeEmpresa(double codigoEmpresa, const QSqlDatabase &db)
{
    if (codigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    // A null or absent name converts to an empty text, which toUpper leaves empty.
    return Db::scalar(
        db, QString::fromLatin1(kNomeEmpresa), { { QStringLiteral("empresa"), codigoEmpresa } })
        .toString()
        .toUpper();
}

double ProximoValorSequencia(const QString &nome, const QSqlDatabase &db)
{
    const QString trimmed = nome.trimmed();
    const QString refusal = QStringLiteral("Sequence %1 não existe!").arg(trimmed);
    if (!isSqlIdentifier(trimmed))
        throw ModuleError(refusal);
    // The refusal for a null value is thrown inside the try as well, so it and a ModuleError from
    // the query leave with the same text; the original detail is dropped.
    try {
        const QVariant value = Db::scalar(
            db, QString::fromLatin1(kProximoValor), { { QStringLiteral("nome"), trimmed } });
        if (value.isNull())
            throw ModuleError(refusal);
        // A double holds whole numbers exactly up to 2^53; a larger sequence value could lose its
        // last digits here.
        return value.toDouble();
    } catch (const ModuleError &) {
        throw ModuleError(refusal);
    }
}

QVariant ValorConfiguracao(const QString &coluna, const QSqlDatabase &db)
{
    requireName(coluna, QStringLiteral("coluna de configuração"));
    return Db::scalar(db, QString::fromLatin1(kValorConfiguracao).arg(coluna));
}

QVariant BuscaValor(const QString &tabela, const QString &colunaResultado,
    const QString &colunaChave, const QVariant &chave, const QString &condicao,
    const QSqlDatabase &db)
{
    // The names are checked before the key is looked at, so a bad name is refused even when the
    // key is null.
    requireName(tabela, QStringLiteral("tabela"));
    requireName(colunaResultado, QStringLiteral("coluna"));
    requireKeyColumn(colunaChave);
    // A null key is an empty text, which no row matches: there is nothing to ask.
    if (chave.isNull() || chave.toString().isEmpty())
        return {};
    // The three names go in with one arg() call, which replaces in a single pass and does not look
    // for markers inside the text it has just inserted.
    QString sql = QString::fromLatin1(kBuscaValor).arg(colunaResultado, tabela, colunaChave);
    // The parentheses keep the key test in force: with "A = 1 OR B = 2" as the condition, the OR
    // stays inside the AND instead of letting in rows with another key.
    if (!condicao.isEmpty())
        sql += QStringLiteral("\nAND (%1)").arg(condicao);
    return Db::scalar(db, sql, { { QStringLiteral("1"), chave.toString() } });
}

void LimpaClausulaIn(int chave, const QSqlDatabase &db)
{
    Db::run(db, QString::fromLatin1(kLimpaClausulaIn), { { QStringLiteral("Chave"), chave } });
}

void InsereClausulaIn(int chave, const QVariant &valor, const QSqlDatabase &db)
{
    // Values travel as text in a form the server reads whatever its language settings.
    QString coluna;
    QString dados;
    // A null of whatever type is turned into UnknownType and so reaches the default branch. Types
    // outside the list, such as LongLong, UInt and Bool, are refused there too, so convert them
    // before calling.
    switch (valor.isNull() ? QMetaType::UnknownType : valor.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double:
        coluna = QStringLiteral("NUMERO");
        // Seventeen significant digits let a double be read back unchanged, always with a point as
        // the decimal sign: 1234 gives "1234" and 0.1 gives "0.10000000000000001".
        dados = QString::number(valor.toDouble(), 'g', 17);
        break;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        coluna = QStringLiteral("DATA");
        // A QDate has no time of its own and is written with 00:00:00.
        dados = valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        break;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        coluna = QStringLiteral("CARACTER");
        dados = valor.toString();
        break;
    default:
        throw ModuleError(QStringLiteral("Tipo de dado inválido!"));
    }
    Db::run(db, QString::fromLatin1(kInsereClausulaIn).arg(coluna),
        { { QStringLiteral("CHAVE"), chave }, { QStringLiteral("DADOS"), dados } });
}

void RegistraUsoLayout(const QString &databaseName, double idLayout)
{
    // The false argument returns the connection as it stands, without trying to open it. Qt allows
    // a connection to be used only in the thread that owns it, so call this from the job's own
    // thread.
    Db::run(QSqlDatabase::database(databaseName, false), ComandoRegistraUsoLayout(),
        { { QStringLiteral("id_layout_exp"), idLayout } });
}

QString ComandoRegistraUsoLayout()
{
    return QString::fromLatin1(kRegistraUsoLayout);
}

QString NomeTerminal()
{
    // Windows sets this variable in a remote desktop session to the name of the operator's own
    // machine; the host name is that of the machine running the program. Both are handed over for
    // the choice.
    return EscolheNomeTerminal(qEnvironmentVariable("ClientName"), QSysInfo::machineHostName());
}

QString PastaTemporaria()
{
    return QDir::tempPath();
}

void HabilitaControles(QWidget *container, bool habilita)
{
    // Direct children only, because the recursion below reaches the deeper levels itself. The
    // container must not be null.
    const QList<QWidget *> children
        = container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        // Spin boxes, combo boxes and item views own inner widgets, such as a line edit or a
        // viewport. They are left out of the walk so that they are switched as one control and
        // their inner parts keep their own state.
        if (!child->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty()
            && !qobject_cast<QAbstractSpinBox *>(child) && !qobject_cast<QComboBox *>(child)
            && !qobject_cast<QAbstractItemView *>(child))
            HabilitaControles(child, habilita);

        auto *edit = qobject_cast<QLineEdit *>(child);
        // A plain text field turns read-only; masked and numeric fields are disabled like the rest.
        if (edit && edit->metaObject() == &QLineEdit::staticMetaObject
            && edit->inputMask().isEmpty())
            edit->setReadOnly(!habilita);
        else if (edit || qobject_cast<QTextEdit *>(child) || qobject_cast<QPlainTextEdit *>(child)
            || qobject_cast<QAbstractButton *>(child) || qobject_cast<QAbstractSpinBox *>(child)
            || qobject_cast<QComboBox *>(child) || qobject_cast<QAbstractItemView *>(child))
            child->setEnabled(habilita);
    }
}
