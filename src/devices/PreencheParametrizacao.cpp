/*
 * Converts one row of settings, held as a map from column name to value, into the plain settings
 * record. A small reader class wraps the row and gives each column a typed, forgiving conversion:
 * null, absent or unreadable values become empty text or 0 instead of errors. Two text converters
 * turn parity and flow control words into their enums. The filling function then assigns the
 * fields column by column, so choosing the accessor decides the rounding, the width and the letter
 * case of each setting.
 */
#include "devices/PreencheParametrizacao.h"

#include <cmath>
#include <limits>

namespace {

// Typed view of one row. It keeps a reference to the map rather than a copy, so the map must
// outlive it; here it lives only during preencheParametrizacao.
class Linha
{
public:
    explicit Linha(const QVariantMap &valores)
        : m_valores(valores)
    { }

    QString texto(const char *coluna) const
    {
        // The lookup is exact and case sensitive, so a misspelled column name silently reads as
        // empty text.
        const QVariant v = m_valores.value(QLatin1String(coluna));
        return v.isNull() ? QString() : v.toString();
    }

    QString maiusculas(const char *coluna) const { return texto(coluna).toUpper(); }

    // Numbers arrive as numeric text or doubles; a null or unreadable value reads as 0, and a
    // fraction is rounded as an integer field would round it.
    double real(const char *coluna) const
    {
        const QVariant v = m_valores.value(QLatin1String(coluna));
        if (v.isNull())
            return 0;
        bool ok = false;
        const double d = v.toDouble(&ok);
        // Text such as "nan" or "inf" can convert successfully, so the finite test is needed to
        // keep such values out of the rounding and casts that follow.
        return ok && std::isfinite(d) ? d : 0;
    }

    int inteiro(const char *coluna) const
    {
        // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
        const double d = std::round(real(coluna));
        constexpr double kMin = std::numeric_limits<int>::min();
        constexpr double kMax = std::numeric_limits<int>::max();
        // Clamped before the cast, because converting a double outside the int range is undefined
        // behavior. A value of 1e12 becomes 2147483647.
        return static_cast<int>(d < kMin ? kMin : d > kMax ? kMax : d);
    }

    // 16-bit fields keep the low 16 bits, as a narrowing assignment does.
    qint16 curto(const char *coluna) const
    {
        // 40000 comes out as -25536 and 70000 as 4464. Values beyond int are clamped by inteiro
        // before the low bits are taken.
        return static_cast<qint16>(static_cast<quint16>(inteiro(coluna)));
    }

    // Only 1 counts as true, after rounding: 0.6 is true, while 2 and a null column are false.
    bool um(const char *coluna) const { return inteiro(coluna) == 1; }

    TParidadePeriferico paridade(const char *coluna) const
    {
        return paridadeDeTexto(texto(coluna));
    }
    TControleFluxo fluxo(const char *coluna) const { return controleFluxoDeTexto(texto(coluna)); }

private:
    const QVariantMap &m_valores;
};

} // namespace

// Matches whole words regardless of case. Everything unrecognized, including empty text, ends as
// ppEspaco, so a null parity column does not give the record's default of ppNenhum.
TParidadePeriferico paridadeDeTexto(const QString &texto)
{
    const QString t = texto.toUpper();
    if (t == QLatin1String("NENHUM"))
        return ppNenhum;
    if (t == QLatin1String("PAR"))
        return ppPar;
    // The accent is part of the match: "ímpar" is accepted, but "IMPAR" falls through to ppEspaco.
    // fromUtf8 is needed because the accented letter takes two bytes in UTF-8.
    if (t == QString::fromUtf8("ÍMPAR"))
        return ppImpar;
    if (t == QLatin1String("MARCA"))
        return ppMarca;
    return ppEspaco;
}

// Unlike parity, unknown or empty text falls back to no flow control.
TControleFluxo controleFluxoDeTexto(const QString &texto)
{
    const QString t = texto.toUpper();
    if (t == QLatin1String("HARDWARE"))
        return cfHardware;
    if (t == QLatin1String("SOFTWARE"))
        return cfSoftware;
    return cfNenhum;
}

// Builds a fresh record and overwrites its defaults, so a column missing from the row yields 0 or
// empty text, not the default declared in the struct.
TParametrizacaoPeriferico preencheParametrizacao(const QVariantMap &valores)
{
    const Linha l(valores);
    TParametrizacaoPeriferico p;
    // Set even for an empty row: the flag says that a row was supplied, not that its values are
    // usable.
    p.Parametrizado = true;

    p.ArmazenaBuffer = l.um("ARMAZENA_BUFFER");
    p.Balanca = l.maiusculas("NOME_MODELO_BALANCA");
    p.TipoRotinaBalanca = l.maiusculas("ROTINA");
    p.PortaComunicacao = l.maiusculas("PORTA");
    p.TempoEspera = l.inteiro("SLEEP");
    // Only the first character is kept, in its original case, since the readers search for this
    // mark in the received text.
    p.CaracterEstab = l.texto("CARACTER_ESTAB").left(1);
    p.CaracterOsc = l.texto("CARACTER_ZERADA").left(1);
    p.MascaraStringPeso = l.texto("MASCARA_STRING_PESO");
    // The struct's default for this field and the next is 1, but a null column turns them into 0
    // here.
    p.UtilizaEstabilizacaoBalanca = l.inteiro("UTILIZA_ESTABILIZACAO_BALANCA");
    p.UtilizaEstabilizacaoBalancao = l.inteiro("UTILIZA_ESTABILIZACAO_BALANCAO");
    p.TamanhoBuffer = l.inteiro("TAMANHO_BUFFER");
    p.TamanhoString = l.inteiro("TAMANHO_STRING");
    p.NumeroDecimais = l.inteiro("NUMERO_DECIMAIS");
    // Start and end marks are stored as character codes; the readers turn them into characters
    // with charOfCode before searching.
    p.CaracterInicio = l.inteiro("INICIO_STRING");
    p.CaracterFim = l.inteiro("FIM_STRING");
    p.PosicoesInicioPeso = l.inteiro("POSICOES_PESO");
    p.PosicoesInicioEstab = l.inteiro("POSICOES_ESTAB");
    p.QuantidadeVerificacaoPeso = l.inteiro("QUANTIDADE_VERIFICACAO_PESO");
    // Rounded to a whole number before it reaches the double field: 0.4 becomes 0 and 1.5 becomes
    // 2.
    p.VariacaoVerificacaoPeso = l.inteiro("VARIACAO_VERIFICACAO_PESO");
    p.BitsSegundos = l.inteiro("BITS_SEGUNDOS");
    p.BitsDados = l.inteiro("BITS_DADOS");
    // Read as a real number so that 1.5 stop bits survive.
    p.BitsParada = l.real("BITS_PARADA");
    p.Paridade = l.paridade("PARIDADE");
    p.ControleFluxo = l.fluxo("CONTROLE_FLUXO");
    p.IntervaloPeso = l.inteiro("INTERVALO_PESO");
    p.FormaEnvioPeso = l.inteiro("FORMA_ENVIO_PESO");
    p.PosicaoInicioIndicadorPesagem = l.inteiro("POSICAO_INICIO_SEQ_PESAGEM");
    p.TamanhoIndicadorPesagem = l.inteiro("TAMANHO_SEQ_PESAGEM");
    p.ComandoLeituraPrix = l.curto("COMANDO_LEITURA_BALANCA");
    // This field and the next are filled from the same column, so they hold equal values after
    // loading.
    p.protocoloBalancaPrix = l.curto("PROTOCOLO_CAPTURA_PESO");
    p.protocoloCapturaPeso = l.curto("PROTOCOLO_CAPTURA_PESO");
    p.trocarProdBalancaZerada = l.curto("TROCAR_PROD_BALANCA_ZERADA");
    p.balancaComunicacao = l.texto("COMUNICACAO");
    p.balancaIP = l.texto("IP");
    // Needs the int accessor: curto would turn port 50000 into -15536.
    p.balancaIpPorta = l.inteiro("IP_PORTA");
    p.detectar_porta_serial = l.curto("DETECTAR_PORTA_SERIAL");
    // Both identifiers are stored in their QVariant as doubles, and a null column gives 0.0 rather
    // than a null variant.
    p.id_parametro_balanca_item = l.real("ID_PARAMETRO_BALANCA_ITEM");
    p.id_parametro_balanca = l.real("ID_PARAMETRO_BALANCA");
    p.TerminalSemPortaSerial = l.inteiro("TERMINAL_SEM_PORTA_SERIAL");

    p.PortaComunicacaoLeitor = l.maiusculas("PORTA_LEITOR");
    // Case is kept, and leitorSerial() compares with exactly "S", so a stored "s" does not count
    // as a serial reader.
    p.TipoLeitor = l.texto("TIPO_LEITOR");
    p.StringInicioLeitor = l.texto("STRING_INICIO_LEITOR");
    p.StringFimLeitor = l.texto("STRING_FIM_LEITOR");
    p.BitsSegundosLeitor = l.inteiro("BITS_SEGUNDOS_LEITOR");
    p.BitsDadosLeitor = l.inteiro("BITS_DADOS_LEITOR");
    p.BitsParadaLeitor = l.real("BITS_PARADA_LEITOR");
    p.ParidadeLeitor = l.paridade("PARIDADE_LEITOR");
    p.ControleFluxoLeitor = l.fluxo("CONTROLE_FLUXO_LEITOR");
    p.EnviarFeedBackLeitorSerial = l.inteiro("ENVIAR_FEEDBACK_LEITOR_SERIAL");

    p.AtivaLeitor2 = l.inteiro("ATIVA_LEITOR_2");
    p.PortaComunicacaoLeitor2 = l.maiusculas("PORTA_LEITOR_2");
    p.TipoLeitor2 = l.texto("TIPO_LEITOR_2");
    p.StringInicioLeitor2 = l.texto("STRING_INICIO_LEITOR_2");
    p.StringFimLeitor2 = l.texto("STRING_FIM_LEITOR_2");
    p.BitsSegundosLeitor2 = l.inteiro("BITS_SEGUNDOS_LEITOR_2");
    p.BitsDadosLeitor2 = l.inteiro("BITS_DADOS_LEITOR_2");
    p.BitsParadaLeitor2 = l.real("BITS_PARADA_LEITOR_2");
    p.ParidadeLeitor2 = l.paridade("PARIDADE_LEITOR_2");
    p.ControleFluxoLeitor2 = l.fluxo("CONTROLE_FLUXO_LEITOR_2");
    // This column name starts with ENV_, while the first reader's starts with ENVIAR_; the two
    // must not be unified, because lookups are exact.
    p.EnviarFeedBackLeitorSerial2 = l.inteiro("ENV_FEEDBACK_LEITOR_SERIAL_2");

    p.PortaComunicacaoLeitorPH = l.maiusculas("PORTA_LEITOR_PH");
    p.TipoLeitorPH = l.texto("TIPO_LEITOR_PH");
    p.BitsSegundosLeitorPH = l.inteiro("BITS_SEGUNDOS_LEITOR_PH");
    p.BitsDadosLeitorPH = l.inteiro("BITS_DADOS_LEITOR_PH");
    p.BitsParadaLeitorPH = l.real("BITS_PARADA_LEITOR_PH");
    p.ParidadeLeitorPH = l.paridade("PARIDADE_LEITOR_PH");
    p.ControleFluxoLeitorPH = l.fluxo("CONTROLE_FLUXO_LEITOR_PH");
    p.TerminalPossuiLeitorPH = l.inteiro("UTILIZA_LEITOR_PH");
    p.StringInicioLeitorPH = l.texto("STRING_INICIO_LEITOR_PH");
    p.StringFimLeitorPH = l.texto("STRING_FIM_LEITOR_PH");
    p.TamanhoMedicaoPH = l.inteiro("TAMANHO_MEDICAO_PH");
    p.PosicaoInicioMedicaoPH = l.inteiro("POSICAO_INICIO_MEDICAO_PH");
    p.NumeroDecimaisMedicaoPH = l.inteiro("NUMERO_DECIMAIS_MEDICAO_PH");

    p.UsaSpoolImpressaoEtiqueta = l.um("USA_SPOOL_IMPRESSAO_ETIQUETA");
    p.utilizaRFID = l.inteiro("UTILIZA_RFID");

    p.EquipClasConfirmacaoAuto = l.um("EQUIP_CLAS_CONFIRMACAO_AUTO");
    p.EquipClasCarcIniStr = l.texto("EQUIP_CLAS_CARC_INI_STR");
    p.EquipClasCarcFimStr = l.texto("EQUIP_CLAS_CARC_FIM_STR");
    p.EquipClasPortaComunicacao = l.maiusculas("EQUIP_CLAS_PORTA");
    p.EquipClasBitsSegundos = l.inteiro("EQUIP_CLAS_BITS_SEGUNDOS");
    p.EquipClasBitsDados = l.inteiro("EQUIP_CLAS_BITS_DADOS");
    p.EquipClasBitsParada = l.inteiro("EQUIP_CLAS_BITS_PARADA");
    p.EquipClasParidade = l.paridade("EQUIP_CLAS_PARIDADE");
    p.EquipClasControleFluxo = l.fluxo("EQUIP_CLAS_CONTROLE_FLUXO");
    // The positions and lengths in this group go through curto to match their 16-bit fields, so a
    // value above 32767 would wrap to a negative number.
    p.PosicaoInicialToucinho = l.curto("EQUIP_CLAS_INICIO_TOUCINHO");
    p.TamanhoToucinho = l.curto("EQUIP_CLAS_TAMANHO_TOUCINHO");
    p.PosicaoInicialLombo = l.curto("EQUIP_CLAS_INICIO_LOMBO");
    p.TamanhoLombo = l.curto("EQUIP_CLAS_TAMANHO_LOMBO");
    p.PosicaoCarneMagra = l.curto("EQUIP_CLAS_INICIO_PCM");
    p.TamanhoCarneMagra = l.curto("EQUIP_CLAS_TAMANHO_PCM");

    // Printer ports keep their case: installed printer names are case sensitive here.
    p.portaImpressora1 = l.texto("PORTA_IMPRESSORA_1");
    p.portaImpressora2 = l.texto("PORTA_IMPRESSORA_2");
    p.terminalDIF = l.curto("TERMINAL_DIF");
    return p;
}
