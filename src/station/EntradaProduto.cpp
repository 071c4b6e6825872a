#include "station/EntradaProduto.h"

#include "frame/U_Datamodule_Library.h"
#include "station/ConsultasEstacao.h"

void EntradaProduto::Edit2Exit()
{
    const QString codigo = m_tela.produtoDigitado().trimmed();
    m_detalhes = QSqlRecord();
    m_tela.mostraDescricaoProduto(QString());
    if (codigo.isEmpty())
        return;
    m_detalhes = consultaProdutoDaOrigem(Data_Base(), codigo, m_tela.origemDaCaixa());
    if (!m_detalhes.isEmpty())
        m_tela.mostraDescricaoProduto(m_detalhes.value(QStringLiteral("descricao")).toString());
}
