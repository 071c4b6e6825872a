// The product entry of the product box, first part: the product of the line's origin named in
// Edit2, its description and the weight below which a new weighing is armed. Codes read from
// labels, the order item, pieces, lot, tares and print date come with the weighing cycle.

#include "frame/Database.h"
#include "frame/U_Datamodule_Library.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// limite_peso: 0 without a gross weight; for a product line of origin T the gross weight less
// 90 %, otherwise less 70 %.
const char kProduto[]
    = "SELECT P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO, L.ORIGEM,"
      "       COALESCE(P.PESO_BRUTO, 0) PESO_BRUTO,"
      "       CASE WHEN COALESCE(P.PESO_BRUTO, 0) = 0 THEN 0"
      "            WHEN L.ORIGEM = 'T' THEN P.PESO_BRUTO * 0.1"
      "            ELSE P.PESO_BRUTO * 0.3 END LIMITE_PESO"
      "  FROM NIVOR_VEN.PRODUTO P"
      "  JOIN NIVOR_VEN.LINHA L ON L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA"
      " WHERE CAST(P.CODIGO_PRODUTO AS varchar) = :CODIGO_PRODUTO AND L.ORIGEM = :ORIGEM";

} // namespace

void TF_ImpressaoEtiquetas::Edit2Exit()
{
    const QString codigo = Edit2->text().trimmed();
    pesagem.Q_DetalhesProduto = QSqlRecord();
    Label5->clear();
    if (codigo.isEmpty())
        return;
    QSqlQuery produto = Db::run(Data_Base(), QString::fromLatin1(kProduto),
        { { QStringLiteral("CODIGO_PRODUTO"), codigo },
            { QStringLiteral("ORIGEM"), contexto.Origem } });
    if (!produto.next())
        return;
    pesagem.Q_DetalhesProduto = produto.record();
    Label5->setText(produto.value(QStringLiteral("descricao")).toString());
}
