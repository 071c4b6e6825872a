#include "labels/NumeroCaixa.h"

#include "labels/TextoValor.h"

#include <QList>

#include <cmath>

namespace {

struct Parte
{
    bool digito = false;
    QChar marca; // '0' or '#'
    QString texto; // literal text
};

// Splits a picture section into placeholders and literal text; "," and "." are reported apart.
QList<Parte> partes(const QString &picture, bool &agrupa, qsizetype &posPonto)
{
    QList<Parte> lista;
    agrupa = false;
    posPonto = -1;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture.at(i);
        if (c == u'"' || c == u'\'') {
            const qsizetype fim = picture.indexOf(c, i + 1);
            const qsizetype ate = fim < 0 ? picture.size() : fim;
            lista.append({ false, {}, picture.mid(i + 1, ate - i - 1) });
            i = ate;
        } else if (c == u'0' || c == u'#') {
            lista.append({ true, c, {} });
        } else if (c == u'.' && posPonto < 0) {
            posPonto = lista.size();
        } else if (c == u',' && posPonto < 0) {
            agrupa = true;
        } else {
            lista.append({ false, {}, QString(c) });
        }
    }
    if (posPonto < 0)
        posPonto = lista.size();
    return lista;
}

QString agrupaMilhares(const QString &digitos, QChar separador)
{
    QString saida;
    for (qsizetype i = 0; i < digitos.size(); ++i) {
        if (i > 0 && (digitos.size() - i) % 3 == 0)
            saida += separador;
        saida += digitos.at(i);
    }
    return saida;
}

} // namespace

QString formataPicture(
    double valor, const QString &picture, QChar separadorDecimal, QChar separadorMilhar)
{
    const QString secao = picture.section(u';', 0, 0);
    bool agrupa = false;
    qsizetype posPonto = 0;
    const QList<Parte> lista = partes(secao, agrupa, posPonto);

    int casas = 0;
    int casasObrigatorias = 0;
    for (qsizetype i = posPonto; i < lista.size(); ++i) {
        if (lista.at(i).digito) {
            ++casas;
            if (lista.at(i).marca == u'0')
                casasObrigatorias = casas;
        }
    }
    const double escala = std::pow(10.0, casas);
    const double arredondado = std::round(std::fabs(valor) * escala); // halves away from zero
    const bool negativo = valor < 0 && arredondado != 0;
    const QString todos = QString::number(arredondado, 'f', 0);
    QString inteiros = todos.size() > casas ? todos.left(todos.size() - casas) : QString();
    QString fracao = todos.right(casas).rightJustified(casas, u'0');
    while (fracao.size() > casasObrigatorias && fracao.endsWith(u'0'))
        fracao.chop(1);
    if (inteiros == QLatin1String("0"))
        inteiros.clear();

    // Integer part: placeholders from the first "0" on always show a digit.
    int marcas = 0;
    int primeiroZero = 0;
    for (qsizetype i = 0; i < posPonto; ++i) {
        if (!lista.at(i).digito)
            continue;
        ++marcas;
        if (lista.at(i).marca == u'0' && primeiroZero == 0)
            primeiroZero = marcas;
    }
    const int minimo = primeiroZero == 0 ? 0 : marcas - primeiroZero + 1;
    if (inteiros.size() < minimo)
        inteiros = inteiros.rightJustified(minimo, u'0');

    QString saida;
    if (agrupa) {
        // Grouped: literal text keeps its place before or after the digits.
        QString antes, depois;
        bool viuDigito = false;
        for (qsizetype i = 0; i < posPonto; ++i) {
            if (lista.at(i).digito)
                viuDigito = true;
            else
                (viuDigito ? depois : antes) += lista.at(i).texto;
        }
        saida = antes + agrupaMilhares(inteiros, separadorMilhar) + depois;
    } else {
        qsizetype resta = inteiros.size();
        int marcasVistas = 0;
        for (qsizetype i = posPonto - 1; i >= 0; --i) {
            const Parte &p = lista.at(i);
            if (!p.digito) {
                saida.prepend(p.texto);
                continue;
            }
            ++marcasVistas;
            if (marcasVistas == marcas) {
                saida.prepend(inteiros.left(resta)); // the leftmost takes every digit left
                resta = 0;
            } else if (resta > 0) {
                saida.prepend(inteiros.at(--resta));
            }
        }
        if (marcas == 0)
            saida.prepend(inteiros);
    }

    if (!fracao.isEmpty()) {
        saida += separadorDecimal;
        qsizetype k = 0;
        for (qsizetype i = posPonto; i < lista.size(); ++i) {
            if (lista.at(i).digito) {
                if (k < fracao.size())
                    saida += fracao.at(k++);
            } else {
                saida += lista.at(i).texto;
            }
        }
    } else {
        for (qsizetype i = posPonto; i < lista.size(); ++i) {
            if (!lista.at(i).digito)
                saida += lista.at(i).texto;
        }
    }
    return negativo ? u'-' + saida : saida;
}

int digitosPicture(const QString &picture)
{
    bool agrupa = false;
    qsizetype posPonto = 0;
    const QList<Parte> lista = partes(picture.section(u';', 0, 0), agrupa, posPonto);
    int digitos = 0;
    for (qsizetype i = 0; i < posPonto; ++i)
        digitos += lista.at(i).digito ? 1 : 0;
    return digitos;
}

QString montaNumeroCaixa(double sequencia, const QString &formato, bool imprimeEmpresa,
    const QString &codigoFabrica, const QString &picturePadrao)
{
    const QString picture = formato.isEmpty() ? picturePadrao : formato;
    const QString valor = QString::number(std::round(std::fabs(sequencia)), 'f', 0);
    const int digitos = digitosPicture(picture);
    if (valor.size() > digitos)
        throw NumeroCaixaExcedido(
            QStringLiteral("O número da caixa (%1) excede os %2 dígitos do formato de numeração "
                           "%3! Avise o supervisor.")
                .arg(valor)
                .arg(digitos)
                .arg(formato.isEmpty() ? QStringLiteral("padrão") : QStringLiteral("da empresa")));
    const QString base = formataPicture(sequencia, picture);
    if (!imprimeEmpresa)
        return base;
    bool ok = false;
    const double fabrica = codigoFabrica.trimmed().toDouble(&ok);
    if (!ok)
        return {};
    return base + formataPicture(fabrica, QStringLiteral("000"));
}

QString montaStringPlc(
    const QString &leitura, double pecas, double pesoLiquidoKg, QChar separadorDecimal)
{
    return leitura + u'%' + formataPicture(pecas, QStringLiteral("00")) + u'%'
        + textoNumeroCurto(pesoLiquidoKg * 1000, separadorDecimal) + u'g';
}
