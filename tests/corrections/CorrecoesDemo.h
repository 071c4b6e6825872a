#pragma once

// The demo station of the correction tests: the deboning line's station opened on the demo
// plant with the user's reversal rights, its printer the printer emulator on loopback, boxes
// weighed and confirmed through the station's own cycle, and boxes other stations left.

#include "PrinterEmulator.h"
#include "devices/PortMap.h"
#include "frame/Database.h"
#include "reading/U_ImpressaoEtiquetasDetalhe.h"
#include "station/EstacaoDemo.h"
#include "support/ConexoesSimultaneas.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

inline QString numeroDireto(int id)
{
    return QString("%1001").arg(id, 9, 10, QChar('0'));
}

// A box another station of the plant left on an order item; `extra` sets further columns.
inline QString caixaDireta(int id, int item, const QString &extra = {})
{
    return QString("INSERT INTO nivor_pcp.lote_entrada (id_lote_entrada, numero_caixa, "
                   "sequencial_produto, id_item_tabela_pcp, id_tabela_pcp, peso, producao, "
                   "tipo_movimento, nome_terminal) SELECT %1, '%2', i.sequencial_produto, "
                   "i.id_item_tabela_pcp, i.id_tabela_pcp, 15.5, 1, 101, 'ESTACAO09' "
                   "FROM nivor_pcp.item_tabela_pcp i WHERE i.id_item_tabela_pcp = %3;%4")
        .arg(id)
        .arg(numeroDireto(id))
        .arg(item)
        .arg(extra.isEmpty() ? QString()
                             : QString("UPDATE nivor_pcp.lote_entrada SET %1 WHERE "
                                       "id_lote_entrada = %2")
                                   .arg(extra)
                                   .arg(id));
}

// Two or more stations doing `acao` at the same moment: "ok" for each that did, the error's
// text for each that was refused.
inline QStringList aoMesmoTempo(
    const QSqlDatabase &base, int n, const std::function<void(const QSqlDatabase &)> &acao)
{
    QStringList resultados;
    for (const QVariant &r : emConexoesSimultaneas(base, n, [&acao](const QSqlDatabase &db) {
             acao(db);
             return QVariant("ok");
         }))
        resultados << r.toString();
    return resultados;
}

// What the operator does in the reading dialog: types the box's code and leaves the box (its
// details shown), types the reason and leaves it, presses OK, and cancels when the dialog is
// still open. The box number the details show.
inline QString leNoDialogo(TF_ImpressaoEtiquetasDetalhe *d, const QString &codigo,
    QLineEdit *campoMotivo, const QString &motivo)
{
    d->Edit1->setText(codigo);
    emit d->Edit1->editingFinished();
    const QString detalhe = d->Label10->text();
    campoMotivo->setText(motivo);
    emit campoMotivo->editingFinished();
    d->SpeedButton2->click();
    if (d->isVisible())
        d->SpeedButton1->click();
    return detalhe;
}

struct CorrecoesDemo
{
    // With `renderiza`, the printer draws each label it receives for the outside reader.
    explicit CorrecoesDemo(const QString &proposito, const QStringList &ajustes = {},
        const QVariant &permissao = "T", const QString &forma = "A", bool renderiza = false)
        : demo(proposito, kDiaDoCalendario + ajustes)
        , impressora(pasta.filePath("jobs"))
    {
        if (renderiza)
            impressora.setRenderer(LABELS_SOURCE_DIR "/tools/printer-emu/render.mjs");
        if (!impressora.listen(0))
            qFatal("printer emulator: %s", qPrintable(impressora.errorString()));
        demo.escolheLinha(1);
        demo.permissaoEstorno(permissao, forma);
        demo.responde = [this](const MessageRequest &r) {
            if (janelas)
                return janelas(r);
            return r.buttons.testFlag(QMessageBox::Yes) ? resposta : QMessageBox::Ok;
        };
        e = demo.abreEstacao();
        setPortMap(PortMap::fromText(QString("TSPRN=tcp://127.0.0.1:%1").arg(impressora.port())));
        e->Habilita_Desabilita_Botoes(true);
    }
    ~CorrecoesDemo() { setPortMap(PortMap()); }

    // A box of the product weighed and confirmed at this station; its label job ended. After a
    // correction the pieces field is empty, so the box's pieces are typed.
    QString caixa(const QString &produto, int pecas = 10)
    {
        const QString anterior = e->ultimaCaixaEmitida();
        entraProduto(e, produto);
        controle<QSpinBox>(e, "AdrockSpinEdit1")->setValue(pecas);
        controle<QLabel>(e, "lblPesoLiq")->setText("20.000");
        controle<QPushButton>(e, "BitBtn3")->setEnabled(true);
        controle<QPushButton>(e, "BitBtn3")->click();
        esperaJob();
        if (e->ultimaCaixaEmitida() == anterior)
            qFatal("no box: %s", qPrintable(demo.textos().join(" | ")));
        return e->ultimaCaixaEmitida();
    }

    // The station's label job, if any, ended.
    void esperaJob()
    {
        if (!QTest::qWaitFor([this] { return e->jobEmissao().isNull(); }, 20000))
            qFatal("the label job did not end");
    }

    QVariant valor(const QString &sql, const QVariantMap &binds = {}) const
    {
        return Db::scalar(demo.admin(), sql, binds);
    }

    QStringList textos() const { return demo.textos(); }
    void confereEtiquetas() const { demo.confereEtiquetas({ impressora.folder() }); }

    QTemporaryDir pasta;
    EstacaoDemo demo;
    PrinterEmulator impressora;
    TF_ImpressaoEtiquetas *e = nullptr;
    // Acts in the module's own windows while they show; without it questions get `resposta`
    // and everything else OK.
    MessageAnswerer janelas;
    QMessageBox::StandardButton resposta = QMessageBox::Yes;
};
