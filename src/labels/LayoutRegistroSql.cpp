#include "labels/LayoutRegistroSql.h"

#include "frame/Errors.h"
#include "frame/SqlIdentifier.h"
#include "frame/TextoSQL.h"

#include <QHash>

namespace {

const QString kNls = QStringLiteral("'NLS_NUMERIC_CHARACTERS='',.'''");

// An empty text is no value, as the plant's layouts were written for a server where the two
// are the same.
QString literalOuNulo(const QString &texto)
{
    return texto.isEmpty() ? QStringLiteral("CAST(NULL AS text)") : quoteSqlLiteral(texto);
}

QString formato(const CampoLayout &campo)
{
    return campo.formato.isNull() ? QStringLiteral("CAST(NULL AS text)")
                                  : literalOuNulo(campo.formato.toString());
}

QString tamanho(const CampoLayout &campo)
{
    bool ok = false;
    const int t = campo.tamanho.toInt(&ok);
    return campo.tamanho.isNull() || !ok ? QStringLiteral("CAST(NULL AS integer)")
                                         : QString::number(t);
}

bool constante(const CampoLayout &campo)
{
    return campo.tipo != u"V" && campo.tipo != u"U";
}

QString stripSqlFinal(QString sql)
{
    for (;;) {
        const QString aparado = sql.trimmed();
        if (aparado.endsWith(u';'))
            sql = aparado.chopped(1);
        else
            return aparado;
    }
}

} // namespace

const ColunaDados &colunaDoCampo(const QString &conteudo, const QList<ColunaDados> &colunas)
{
    for (const ColunaDados &c : colunas) {
        if (c.nomeLayout == conteudo)
            return c;
    }
    throw ModuleError(QStringLiteral("Campo '%1' não encontrado no SQL do layout.").arg(conteudo));
}

QString expressaoCampo(
    const CampoLayout &campo, const QList<ColunaDados> &colunas, const QString &nomeColuna)
{
    const bool fixo = campo.fixo == 1;
    const bool apara = campo.eliminaEspacoVazio == 1;
    const QString alias = quoteSqlIdentifier(nomeColuna);
    if (constante(campo)) {
        const QString q = literalOuNulo(campo.conteudo);
        if (apara)
            return QStringLiteral(" TRIM(%1) AS %2").arg(q, alias);
        return fixo ? QStringLiteral(" RPAD(%1, %2) AS %3").arg(q, tamanho(campo), alias)
                    : QStringLiteral(" %1 AS %2").arg(q, alias);
    }
    const ColunaDados &coluna = colunaDoCampo(campo.conteudo, colunas);
    const QString c = quoteSqlIdentifier(coluna.nome);
    QString valor;
    switch (coluna.tipo) {
    case TipoColunaDados::Numero:
        valor = QStringLiteral("nivor.to_char_nls(CAST(%1 AS numeric), %2, %3)")
                    .arg(c, formato(campo), kNls);
        if (fixo && !apara)
            valor = QStringLiteral("TRIM(%1)").arg(valor);
        break;
    case TipoColunaDados::DataHora:
        valor = QStringLiteral("nivor.to_char_data(CAST(%1 AS timestamp), %2)")
                    .arg(c, formato(campo));
        break;
    case TipoColunaDados::Texto:
        valor = c;
        break;
    case TipoColunaDados::Outro:
        return {};
    }
    if (apara)
        return QStringLiteral(" TRIM(%1) AS %2").arg(valor, alias);
    return fixo ? QStringLiteral(" RPAD(%1, %2) AS %3").arg(valor, tamanho(campo), alias)
                : QStringLiteral(" %1 AS %2").arg(valor, alias);
}

SqlLayoutRegistro montaSqlLayoutRegistro(
    const QList<CampoLayout> &campos, const QList<ColunaDados> &colunas, const QString &sqlDados)
{
    SqlLayoutRegistro resultado;
    QHash<QString, int> repeticoes;
    QString lista;
    for (const CampoLayout &campo : campos) {
        const bool unicode = campo.tipo == u"U";
        const QString base = QStringLiteral("X%1%2")
                                 .arg(campo.ordemRegistro)
                                 .arg(unicode ? QStringLiteral("UNICODE") : QString());
        const int vez = repeticoes.value(base, 0);
        const QString nome = vez == 0 ? base : QStringLiteral("%1_%2").arg(base).arg(vez);
        const QString expressao = expressaoCampo(campo, colunas, nome);
        if (expressao.isEmpty())
            continue;
        repeticoes[base] = vez + 1;
        if (unicode)
            resultado.unicode = true;
        lista += lista.isEmpty() ? QStringLiteral("SELECT ") + expressao
                                 : QStringLiteral(", \r") + expressao;
    }
    const QString dados = stripSqlFinal(sqlDados);
    resultado.sql = lista.isEmpty()
        ? QStringLiteral("SELECT NULL LINHA FROM (%1\n) dados").arg(dados)
        : QStringLiteral("%1   FROM (%2\n) dados").arg(lista, dados);
    return resultado;
}

QString grupoColuna(const QString &nome)
{
    const qsizetype sublinhado = nome.indexOf(u'_');
    return sublinhado < 0 ? nome : nome.left(sublinhado);
}

QString aparaTexto(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto.at(inicio).unicode() <= 0x20)
        ++inicio;
    while (fim > inicio && texto.at(fim - 1).unicode() <= 0x20)
        --fim;
    return texto.mid(inicio, fim - inicio);
}

QStringList linhasLayoutRegistro(const QStringList &nomesColunas, const QList<QStringList> &linhas)
{
    QStringList saida;
    if (nomesColunas.isEmpty())
        return saida;
    for (const QStringList &linha : linhas) {
        QString buffer;
        QString grupo = grupoColuna(nomesColunas.first());
        for (qsizetype i = 0; i < nomesColunas.size(); ++i) {
            const QString grupoAtual = grupoColuna(nomesColunas.at(i));
            const QString valor = linha.value(i);
            if (grupoAtual != grupo) {
                saida << aparaTexto(buffer);
                buffer = valor;
                grupo = grupoAtual;
            } else {
                buffer += valor;
            }
        }
        saida << aparaTexto(buffer);
    }
    return saida;
}

QString textoDiretoLayoutRegistro(const QStringList &nomesColunas, const QList<QStringList> &linhas)
{
    QString texto;
    for (const QStringList &linha : linhas) {
        for (qsizetype i = 0; i < nomesColunas.size(); ++i) {
            const QString valor = linha.value(i);
            texto += nomesColunas.at(i).contains(QLatin1String("UNICODE")) ? HexParaTexto(valor)
                                                                           : valor;
        }
    }
    return texto;
}
