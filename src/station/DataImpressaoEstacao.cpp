#include "station/DataImpressaoEstacao.h"

#include "frame/Errors.h"
#include "frame/MessageSeam.h"
#include "frame/U_NIVOR.h"
#include "station/ConsultasOrdem.h"
#include "station/RegrasEntrada.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>

bool DataImpressaoEstacao::linhaProibeAlteracao(const SituacaoData &s) const
{
    return !s.tendal && !s.linhaPermiteAlterar;
}

void DataImpressaoEstacao::AtualizaDataImpressao(const SituacaoData &s)
{
    if (linhaProibeAlteracao(s)) {
        for (QCheckBox *caixa : { m_controles.alterar, m_controles.fixa }) {
            caixa->setChecked(false);
            caixa->setEnabled(false);
            caixa->setVisible(false);
        }
        m_controles.fixar->setVisible(false);
        m_controles.data->setEnabled(false);
    } else {
        m_controles.alterar->setVisible(true);
        m_controles.fixa->setVisible(true);
        m_controles.fixar->setVisible(true);
        m_controles.fixa->setEnabled(m_controles.alterar->isEnabled());
    }

    const QDate dataBase = dataDeTrabalho(DataServidor(), s.horaInicioDia);
    m_dataProducao = dataBase;
    const auto valor
        = [&](const char *campo) { return s.detalhes.value(QString::fromLatin1(campo)); };
    if (!s.tendal && !valor("data_producao").isNull())
        m_dataProducao = valor("data_producao").toDate();

    if (!m_controles.fixa->isChecked()) {
        QDate data = m_dataProducao.toDate();
        if (!s.tendal) {
            if (!valor("data_etiqueta").isNull())
                data = valor("data_etiqueta").toDate();
            else if (!valor("data_producao").isNull())
                data = valor("data_producao").toDate();
            else if (s.dataProducaoDataAbate && !valor("data_abate").isNull())
                data = valor("data_abate").toDate();
        }
        m_controles.data->setDate(data);
    }
    m_pData = m_controles.data->date();
}

void DataImpressaoEstacao::AtualizaPermissaoData(const SituacaoData &s)
{
    m_permiteAlterarDataImpressa = consultaPermiteAlterarDataImpressa(Data_Base(), UsuarioAtual());
    const bool habilita = !linhaProibeAlteracao(s) && !s.dataEtiquetaInformada
        && m_permiteAlterarDataImpressa && !s.dataProducaoDataAbate && !s.dataPorcionado;
    m_controles.alterar->setEnabled(habilita);
    // Checking the box is what its click does: the date edit follows it.
    m_controles.alterar->setChecked(habilita);
    Checkbox_DataClick();

    if (s.dataPorcionado) {
        m_controles.data->setDate(*s.dataPorcionado);
        m_controles.data->setEnabled(false);
        m_controles.fixa->setChecked(true);
    } else if (s.dataProducaoDataAbate) {
        const QVariant abate = s.detalhes.value(QStringLiteral("data_abate"));
        m_controles.data->setDate(abate.isNull() ? DataServidor().date() : abate.toDate());
    }
}

void DataImpressaoEstacao::alternaPorLegenda(QCheckBox *caixa)
{
    if (caixa->isEnabled() && caixa->isVisible())
        caixa->click();
}

void DataImpressaoEstacao::Checkbox_DataClick()
{
    m_controles.data->setEnabled(m_controles.alterar->isChecked());
}

void DataImpressaoEstacao::AdrockDateTimeEdit1Exit()
{
    const QDate hoje = DataServidor().date();
    if (m_controles.data->date() <= hoje) {
        m_pData = m_controles.data->date();
        return;
    }
    askOperator({ QMessageBox::Critical, QStringLiteral("Erro"),
        QStringLiteral(" Data Não Pode Ser Maior Que A Atual !"), QMessageBox::Ok,
        QMessageBox::Ok });
    m_controles.data->setDate(hoje);
    throw SilentAbort();
}

void DataImpressaoEstacao::lembraData()
{
    m_pData = m_controles.data->date();
}
