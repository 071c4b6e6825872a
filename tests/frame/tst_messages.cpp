// The standard message and the station's message window, answered through the message seam.

#include "frame/Beep.h"
#include "frame/ErrorSound.h"
#include "frame/Errors.h"
#include "frame/MessageSeam.h"
#include "frame/ModuleResources.h"
#include "frame/U_ImpressaoEtiquetasMensagem.h"
#include "frame/U_MensagemPadrao.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// A silent wave file of a few samples.
void writeWave(const QString &path)
{
    QByteArray data;
    const auto le32 = [&data](quint32 v) {
        for (int i = 0; i < 4; ++i)
            data.append(char((v >> (8 * i)) & 0xff));
    };
    const auto le16 = [&data](quint16 v) {
        data.append(char(v & 0xff));
        data.append(char(v >> 8));
    };
    const quint32 samples = 800;
    data.append("RIFF");
    le32(36 + samples * 2);
    data.append("WAVEfmt ");
    le32(16);
    le16(1);
    le16(1);
    le32(8000);
    le32(16000);
    le16(2);
    le16(16);
    data.append("data");
    le32(samples * 2);
    data.append(QByteArray(samples * 2, '\0'));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

} // namespace

class TestMessages : public QObject
{
    Q_OBJECT

    QList<MessageRequest> m_requests;
    int m_beeps = 0;
    QTemporaryDir m_dir;

private slots:
    void init()
    {
        m_requests.clear();
        m_beeps = 0;
        setBeepSink([this] { ++m_beeps; });
        qputenv("NIVOR_ERROR_SOUND", m_dir.filePath("nao-existe.wav").toUtf8());
    }
    void cleanup()
    {
        setMessageAnswerer({});
        setBeepSink({});
        qunsetenv("NIVOR_ERROR_SOUND");
    }

    void standardMessage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<bool>("sound");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beeps");
        QTest::newRow("notice trimmed") << "\r\n  Caixa registrada.  \n"
                                        << 15 << false << "Caixa registrada." << 0;
        QTest::newRow("inner breaks kept")
            << " Linha 1\nLinha 2 " << 27 << false << "Linha 1\nLinha 2" << 0;
        QTest::newRow("sound without its file")
            << "Peso fora da faixa" << 20 << true << "Peso fora da faixa" << 1;
    }
    void standardMessage()
    {
        QFETCH(QString, text);
        QFETCH(int, fontSize);
        QFETCH(bool, sound);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        setMessageAnswerer([this](const MessageRequest &request) {
            m_requests << request;
            auto *window = qobject_cast<TF_MensagemPadrao *>(request.window);
            if (!window || !window->isVisible() || !window->btnOk->isVisible()
                || window->btnSim->isVisible() || window->btnNao->isVisible())
                return QMessageBox::NoButton;
            QTest::mouseClick(window->btnOk, Qt::LeftButton);
            return QMessageBox::Ok;
        });
        ExibeMensagemPadrao(text, fontSize, sound);
        QCOMPARE(m_requests.size(), 1);
        const MessageRequest &request = m_requests.constFirst();
        QVERIFY(request.window);
        QCOMPARE(request.text, shown);
        QCOMPARE(request.fontSize, fontSize);
        QCOMPARE(request.errorSound, sound);
        QCOMPARE(m_beeps, beeps);
        // Each call has a window of its own, gone when the call returns.
        QVERIFY(moduleApplicationWindow()->findChildren<TF_MensagemPadrao *>().isEmpty());
    }

    void windowShowsWhatItIsGiven()
    {
        QString label;
        int pointSize = 0;
        QString title;
        setMessageAnswerer([&](const MessageRequest &request) {
            if (auto *window = qobject_cast<TF_MensagemPadrao *>(request.window)) {
                label = window->lblMsg->text();
                pointSize = window->lblMsg->font().pointSize();
                title = window->windowTitle();
            }
            return QMessageBox::Ok;
        });
        ExibeMensagemPadrao(QString::fromUtf8("  Ordem concluída "), 25, false);
        QCOMPARE(label, QString::fromUtf8("Ordem concluída"));
        QCOMPARE(pointSize, 25);
        QCOMPARE(title, QString("Mensagem"));
    }

    void windowGoesAlsoWhenShowingFails()
    {
        setMessageAnswerer([](const MessageRequest &) -> QMessageBox::StandardButton {
            throw ModuleError("sem tela");
        });
        QVERIFY_THROWS_EXCEPTION(ModuleError, ExibeMensagemPadrao("x", 15, true));
        QVERIFY(moduleApplicationWindow()->findChildren<TF_MensagemPadrao *>().isEmpty());
    }

    void soundFilePlays()
    {
        const QString path = m_dir.filePath("Erro.wav");
        writeWave(path);
        qputenv("NIVOR_ERROR_SOUND", path.toUtf8());
        ErrorSoundPlayer::Outcome outcome = ErrorSoundPlayer::Outcome::NotPlayed;
        setMessageAnswerer([&outcome](const MessageRequest &request) {
            outcome = request.window->findChild<ErrorSoundPlayer *>("PlayerErro")->lastOutcome();
            return QMessageBox::Ok;
        });
        ExibeMensagemPadrao("Erro", 20, true);
        if (ErrorSoundPlayer::canPlayFiles()) {
            QCOMPARE(outcome, ErrorSoundPlayer::Outcome::Played);
            QCOMPARE(m_beeps, 0);
        } else {
            QCOMPARE(outcome, ErrorSoundPlayer::Outcome::Beeped);
        }
    }

    void stationWindowAnswers_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<int>("dialogResult");
        QTest::newRow("answered yes") << int(QMessageBox::Yes) << "" << 6 << int(QDialog::Accepted);
        QTest::newRow("answered no") << int(QMessageBox::No) << "" << 7 << int(QDialog::Rejected);
        QTest::newRow("answered ok") << int(QMessageBox::Ok) << "" << 1 << int(QDialog::Accepted);
        QTest::newRow("Sim pressed")
            << int(QMessageBox::NoButton) << "SpeedButton2" << 6 << int(QDialog::Accepted);
        QTest::newRow("Não pressed")
            << int(QMessageBox::NoButton) << "SpeedButton3" << 7 << int(QDialog::Rejected);
        QTest::newRow("OK pressed")
            << int(QMessageBox::NoButton) << "SpeedButton1" << 1 << int(QDialog::Accepted);
        QTest::newRow("Esc") << int(QMessageBox::NoButton) << "Esc" << 7 << int(QDialog::Rejected);
    }
    void stationWindowAnswers()
    {
        QFETCH(int, answer);
        QFETCH(QString, press);
        QFETCH(int, resultado);
        QFETCH(int, dialogResult);
        TF_ImpressaoEtiquetasMensagem window;
        window.resultado = 99;
        window.Panel1->setText(QString::fromUtf8("Confirma a troca do lote?"));
        window.setCorFonte(Qt::red);
        window.SpeedButton1->hide();
        setMessageAnswerer([&](const MessageRequest &request) {
            m_requests << request;
            if (press == "Esc")
                QTest::keyClick(request.window, Qt::Key_Escape);
            else if (!press.isEmpty())
                QTest::mouseClick(request.window->findChild<QPushButton *>(press), Qt::LeftButton);
            return QMessageBox::StandardButton(answer);
        });
        QCOMPARE(window.ShowModal(), resultado);
        QCOMPARE(window.resultado, resultado);
        QCOMPARE(window.result(), dialogResult);
        QCOMPARE(m_requests.constFirst().text, QString::fromUtf8("Confirma a troca do lote?"));
        QCOMPARE(m_requests.constFirst().buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(window.Panel1->palette().color(window.Panel1->foregroundRole()), QColor(Qt::red));
        // The error sound (here the beep: no file) comes with every showing.
        QCOMPARE(m_beeps, 1);
        window.ShowModal();
        QCOMPARE(m_beeps, 2);
    }

    void stationWindowRunsModally()
    {
        // Without an answerer the window runs its own modal loop until a button is pressed.
        TF_ImpressaoEtiquetasMensagem window;
        window.Label1->setText("Etiqueta impressa");
        QTimer::singleShot(0, &window, [&window] { window.SpeedButton1->click(); });
        QCOMPARE(window.ShowModal(), TF_ImpressaoEtiquetasMensagem::kOk);
        QVERIFY(!window.isVisible());
    }
};

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
