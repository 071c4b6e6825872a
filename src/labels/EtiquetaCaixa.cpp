#include "labels/EtiquetaCaixa.h"

#include "frame/Errors.h"
#include "labels/ComposicaoLayout.h"
#include "labels/Cp1252.h"

QByteArray EtiquetaComposta::paraImpressora() const
{
    QByteArray bytes;
    for (const QString &texto : textos)
        bytes += texto.toUtf8() + "\r\n";
    if (!linhasArquivo.isEmpty())
        bytes += paraCp1252(linhasArquivo.join(QString())) + "\r\n";
    return bytes;
}

EtiquetaComposta comporEtiquetaCaixa(
    SessaoEtiqueta &sessao, const TEtiqueta &etiqueta, double idLayout)
{
    sessao.nomeTerminal = etiqueta.nomeTerminal;
    const auto cabecalho = leCabecalhoLayout(sessao, idLayout);
    if (!cabecalho)
        throw ModuleError(QStringLiteral("Verifique a existência do Layout Informado(%1)!")
                              .arg(textoId(idLayout)));
    EtiquetaComposta composta;
    if (cabecalho->novoLayout == 1) {
        const auto banco = valoresParametrosBanco(
            sessao, etiqueta, TipoLayout::Modelo, ParametrosSQL(cabecalho->sql));
        composta.textos = comporLayoutZPL(
            sessao, declaraParametrosModelo(cabecalho->sql, etiqueta, banco), {}, {}, idLayout);
        return composta;
    }
    // The job refuses an inactive register layout, so nothing shows or sends it either.
    if (cabecalho->ativo == 0)
        throw ModuleError(mensagemLayoutInativo(idLayout));
    const LayoutRegistroComposto r = comporLayoutRegistro(sessao, *cabecalho, etiqueta);
    if (r.semLinhas)
        throw ModuleError(r.mensagemSemLinhas);
    if (r.unicode)
        composta.textos << r.textoDireto;
    else
        composta.linhasArquivo = r.linhas;
    return composta;
}
