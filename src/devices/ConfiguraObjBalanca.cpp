/*
 * Hands the loaded scale settings to the decoder by plain field copies, so a later change of the
 * settings needs another call.
 */
#include "devices/ConfiguraObjBalanca.h"

namespace {

// Keeps the low 16 bits, so a value outside -32768 to 32767 wraps without an error: 40000 becomes
// -25536.
qint16 narrow(int value)
{
    return static_cast<qint16>(static_cast<quint16>(value));
}

} // namespace

void ConfiguraObjBalanca(TBalanca &objBalanca, const TParametrizacaoPeriferico &p)
{
    objBalanca.PosicaoCaracterEstabilizacao = narrow(p.PosicoesInicioEstab);
    objBalanca.CaracterPesoEstavel = p.CaracterEstab;
    objBalanca.PosicaoInicioPeso = narrow(p.PosicoesInicioPeso);
    objBalanca.TamanhoPeso = narrow(p.TamanhoString);
    objBalanca.CasasDecimaisPeso = narrow(p.NumeroDecimais);
    objBalanca.UtilizaEstabilizacaoBalanca = narrow(p.UtilizaEstabilizacaoBalanca);
    objBalanca.QuantidadeVerificacoesPeso = narrow(p.QuantidadeVerificacaoPeso);
    objBalanca.UtilizaProtocoloPrt1 = p.protocoloBalancaPrix == 1;
    objBalanca.TamanhoBuffer = narrow(p.TamanhoBuffer);
    objBalanca.CaracterInicioString = narrow(p.CaracterInicio);
}
