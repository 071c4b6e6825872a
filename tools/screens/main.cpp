// Renders the station login and the station window into PNG files. It connects as the host
// does, hands the connection to the module, shows the login with a typed password, takes its
// picture, and then confirms it: the station the login opens is pictured once its start-up has
// run, and again weighing a box of product 1011 once the confirm lamp lights at a stable weight
// of the station's default scale (at most 30 s); then it is closed. Messages are answered with
// OK and printed, so nothing waits for a person.
//
// The connection comes from the environment: PGHOST, PGPORT, NIVOR_SCREENS_DATABASE,
// NIVOR_SCREENS_USER and NIVOR_SCREENS_PASSWORD (never printed). ClientName names the station.

#include "frame/MessageSeam.h"
#include "login/U_ImpressaoEtiquetasLogin.h"
#include "module/ModuleExports.h"
#include "reading/U_ImpressaoEtiquetasDetalhe.h"
#include "station/ToggleSwitch.h"
#include "station/U_ImpressaoEtiquetaSaldoProducao.h"
#include "station/U_ImpressaoEtiquetas.h"
#include "stops/PainelTiles.h"
#include "stops/U_ControleParadaProducao.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>

namespace {

const QString kConnection = QStringLiteral("NIVOR_SCREENS");

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

void assenta()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

bool grava(const QPixmap &imagem, const QString &arquivo)
{
    if (!imagem.save(arquivo)) {
        err() << "nivor-screens: cannot write " << arquivo << Qt::endl;
        return false;
    }
    err() << "nivor-screens: " << arquivo << Qt::endl;
    return true;
}

bool salva(QWidget *janela, const QString &arquivo)
{
    assenta();
    return grava(janela->grab(), arquivo);
}

// The station with its balance window over it: the window is a top-level tool window of its
// own, so its picture is laid onto the station's where it shows.
bool salvaComSaldo(TF_ImpressaoEtiquetas *estacao, const QString &arquivo)
{
    estacao->B_SaldoProducaoClick();
    QWidget *saldo = estacao->F_ImpressaoEtiquetaSaldoProducao();
    assenta();
    QPixmap imagem = estacao->grab();
    {
        QPainter pintor(&imagem);
        pintor.drawPixmap(
            saldo->geometry().topLeft() - estacao->geometry().topLeft(), saldo->grab());
    }
    saldo->hide();
    return grava(imagem, arquivo);
}

// The reading dialog of a reversal with the station's last box typed and a reason chosen.
bool salvaLeitura(TF_ImpressaoEtiquetas *estacao, const QString &arquivo)
{
    TF_ImpressaoEtiquetasDetalhe leitura(estacao);
    leitura.setWindowTitle(QStringLiteral("Estorno de Etiqueta"));
    leitura.origemChamada = QStringLiteral("ESTORNO_PRODUCAO");
    leitura.show();
    leitura.Edit1->setText(estacao->ultimaCaixaEmitida());
    emit leitura.Edit1->editingFinished();
    leitura.edtMotivoEstorno->setText(QStringLiteral("3"));
    emit leitura.edtMotivoEstorno->editingFinished();
    return salva(&leitura, arquivo);
}

bool conecta()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kConnection);
    db.setHostName(qEnvironmentVariable("PGHOST"));
    db.setPort(qEnvironmentVariableIntValue("PGPORT"));
    db.setDatabaseName(qEnvironmentVariable("NIVOR_SCREENS_DATABASE"));
    db.setUserName(qEnvironmentVariable("NIVOR_SCREENS_USER"));
    db.setPassword(qEnvironmentVariable("NIVOR_SCREENS_PASSWORD"));
    if (!db.open()) {
        err() << "nivor-screens: " << db.lastError().databaseText().trimmed() << Qt::endl;
        return false;
    }
    QSqlQuery(QStringLiteral("SELECT nivor.set_nls_parameters()"), db);
    QSqlQuery(QStringLiteral("SELECT nivor.pkg_nivor_set_empresa(1)"), db);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs");
    QDir().mkpath(pasta);
    if (!conecta())
        return 1;

    int status = 0;
    DBSync(nullptr, kConnection.toUtf8().constData(), nullptr);
    setMessageAnswerer([&pasta](const MessageRequest &r) {
        // The stop window of a manual stop: a category and its reason chosen, drawn, closed.
        if (auto *parada = qobject_cast<TF_ControleParadaProducao *>(r.window)) {
            parada->DBCtrlGrid1->tile(QStringLiteral("PESSOAL"))->click();
            parada->DBCtrlGrid2->tile(QString::fromUtf8("INTERVALO PARA REFEIÇÃO"))->click();
            salva(parada, pasta + QStringLiteral("/stop-control.png"));
            parada->SpeedButton1->click();
            return QMessageBox::Ok;
        }
        err() << "nivor-screens: message: " << r.text << Qt::endl;
        return QMessageBox::Ok;
    });
    {
        TF_ImpressaoEtiquetasLogin login;
        login.show();
        login.Edit2->setText(qEnvironmentVariable("NIVOR_SCREENS_PASSWORD"));
        if (!salva(&login, pasta + QStringLiteral("/login.png")))
            status = 1;

        bool estacaoVista = false;
        // The shots in order: the station, a box of 1011 weighed, that box confirmed and its
        // label issued, a box of 1012 confirmed onto the open pallet of its order item (and the
        // balance window of that product over the products grid, the reading dialog of a
        // reversal of that box and the stop window of a manual stop), then 1022 of yesterday's
        // order weighed less its tare.
        int passo = 0;
        QDeadlineTimer prazo;
        const auto entraProduto = [&](TF_ImpressaoEtiquetas *estacao, const QString &codigo) {
            auto *produto = estacao->findChild<QLineEdit *>(QStringLiteral("Edit2"));
            produto->setText(codigo);
            emit produto->editingFinished();
            prazo = QDeadlineTimer(30000);
        };
        // Runs inside the station's own modal loop, once the station has been shown.
        QTimer espera;
        espera.setInterval(100);
        QObject::connect(&espera, &QTimer::timeout, &login, [&] {
            TF_ImpressaoEtiquetas *estacao = F_ImpressaoEtiquetas;
            if (!estacao || !estacao->isVisible())
                return;
            if (passo == 0) {
                estacaoVista = salva(estacao, pasta + QStringLiteral("/station.png"));
                estacao->findChild<QPushButton *>(QStringLiteral("B_Producao"))->click();
                entraProduto(estacao, QStringLiteral("1011"));
                passo = 1;
                return;
            }
            if (passo == 2 || passo == 4) {
                if (estacao->jobEmissao())
                    return;
                salva(estacao,
                    pasta
                        + (passo == 2 ? QStringLiteral("/station-label-issued.png")
                                      : QStringLiteral("/station-pallet.png")));
                if (passo == 4) {
                    salvaComSaldo(estacao, pasta + QStringLiteral("/station-balance.png"));
                    salvaLeitura(estacao, pasta + QStringLiteral("/reading-dialog.png"));
                    estacao->findChild<QPushButton *>(QStringLiteral("b_parar"))->click();
                }
                entraProduto(estacao, passo == 2 ? QStringLiteral("1012") : QStringLiteral("1022"));
                ++passo;
                return;
            }
            const auto *lampada = estacao->findChild<ToggleSwitch *>(QStringLiteral("LedConfirma"));
            if (!lampada->ligado() && !prazo.hasExpired())
                return;
            if (!lampada->ligado())
                err() << "nivor-screens: no stable weight from the station's scale\n";
            if (passo == 1 || passo == 3) {
                if (passo == 1)
                    salva(estacao, pasta + QStringLiteral("/station-weighing.png"));
                estacao->findChild<QPushButton *>(QStringLiteral("BitBtn3"))->click();
                ++passo;
                return;
            }
            espera.stop();
            salva(estacao, pasta + QStringLiteral("/station-order.png"));
            estacao->done(0);
        });
        espera.start();
        login.B_OkClick();
        if (!estacaoVista) {
            err() << "nivor-screens: the station window did not open\n";
            status = 1;
        }
    }
    setMessageAnswerer({});
    LibExit();
    QSqlDatabase::database(kConnection, false).close();
    QSqlDatabase::removeDatabase(kConnection);
    return status;
}
