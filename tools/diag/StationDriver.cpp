/*
 * Weighs and labels boxes by working the station window through its own controls, as an operator
 * would. run() opens the login, waits for the station and calls the given work, inside which
 * weighBox() enters the request, feeds the scale readings and waits for the label job. While the
 * driver lives, message boxes are answered here: an error window's text goes to m_erro, and
 * messages other than operator warnings queue in m_mensagens. The steps test that queue after
 * acting, since a message there means the station refused. A refusal comes back in the BoxOutcome,
 * while a control or state that does not fit the request throws StationDriverError.
 */
#include "StationDriver.h"

#include "devices/ConsultasDispositivos.h"
#include "devices/StationScales.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_NIVOR.h"
#include "labels/CaixaRegistrada.h"
#include "login/U_ImpressaoEtiquetasLogin.h"
#include "station/ToggleSwitch.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTextStream>
#include <QTimer>

#include <memory>

namespace {

using Clock = BoxOutcome::Clock;

// A label job prints in well under a second; this is for one that hangs.
constexpr int kLimiteJobMs = 60000;

// Finds a control by object name and type at any depth below the window. A control renamed or
// given another class in the station shows up only at run time, as this error. The window keeps
// ownership.
template<typename T> T *controle(QWidget &janela, const char *nome)
{
    T *achado = janela.findChild<T *>(QLatin1String(nome));
    if (!achado)
        throw StationDriverError(
            QStringLiteral("the station has no control %1").arg(QLatin1String(nome)));
    return achado;
}

QString primeiraLinha(const QString &texto)
{
    // Trimmed before the split, so that leading line breaks do not give an empty result:
    // "\nA\r\nB" gives "A".
    return texto.trimmed().section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0).trimmed();
}

void nota(const QString &texto)
{
    // simplified() folds line breaks into spaces, which keeps each message on one line of stderr.
    QTextStream(stderr) << QCoreApplication::applicationName()
                        << ": message: " << texto.simplified() << Qt::endl;
}

// The row of a list whose column holds the id, or -1.
int linhaDoId(const QSqlQueryModel &lista, const char *coluna, qlonglong id)
{
    for (int linha = 0; linha < lista.rowCount(); ++linha) {
        const QVariant valor = lista.record(linha).value(QLatin1String(coluna));
        // A null would convert to 0 and match an id of 0, so it is ruled out first.
        if (!valor.isNull() && valor.toLongLong() == id)
            return linha;
    }
    return -1;
}

} // namespace

// The weights agree with each other and must be changed together: 14.195 gross less 1.85 tare is
// 12.345 net. The dates follow the current day, so the label expires 60 days after it is made.
TEtiqueta demoLabel(const QString &terminal, const QString &porta, int copias, double layout)
{
    TEtiqueta e;
    e.geraLoteEntrada = true;
    e.imprimeTesteira = true;
    e.qtdEtiquetas = copias;
    e.portaImpressora = porta;
    e.nomeTerminal = terminal;
    e.idLinhaProducao = 1;
    e.codigoEmpresa = 1;
    e.idTabelaPcp = 1001;
    e.idItemTabelaPcp = 100101;
    e.sequencialProduto = 1;
    e.codigoProduto = QStringLiteral("1011");
    e.idParametroLote = 1;
    e.numeroLote = 101;
    e.idIdioma = 1;
    e.idLayoutImpressao = layout;
    e.pesoLiquido = 12.345;
    e.pesoBruto = 14.195;
    e.tara = 1.85;
    e.qtdPC = 10;
    e.tipoMovimento = 1;
    e.especieMovimento = QStringLiteral("PRD");
    e.tipoEmbalagem = 1;
    e.dataProducao = QDateTime(QDate::currentDate(), QTime(10, 30));
    e.dataImpressa = e.dataProducao;
    e.dataValidade = QDateTime(QDate::currentDate().addDays(60), QTime(0, 0));
    return e;
}

// Names the same line, order and product as demoLabel. The weight is what confirmaPeso feeds to
// the scale.
BoxRequest demoBox(const QString &terminal)
{
    BoxRequest pedido;
    pedido.terminal = terminal;
    pedido.line = 1;
    pedido.process = 2;
    pedido.order = 1001;
    pedido.product = QStringLiteral("1011");
    pedido.weight = 12.345;
    return pedido;
}

StationDriverError::StationDriverError(const QString &reason)
    : std::runtime_error(reason.toStdString())
{ }

// From here to the destructor, message requests go to responde(). The lambda holds this, so the
// driver must stay at one address; the previous answerer is kept and put back at the end.
StationDriver::StationDriver(BoxRequest request)
    : m_pedido(std::move(request))
{
    m_respostaAnterior
        = setMessageAnswerer([this](const MessageRequest &pedido) { return responde(pedido); });
}

StationDriver::~StationDriver()
{
    setMessageAnswerer(std::move(m_respostaAnterior));
}

// Operator warnings are only logged and do not count as a refusal. Of the error window's texts the
// first is kept and later ones are dropped. Other messages queue for the step in progress. The
// answer is Ok in each case, so the station does not wait for a person.
QMessageBox::StandardButton StationDriver::responde(const MessageRequest &pedido)
{
    if (isOperatorWarning(pedido))
        nota(pedido.text);
    else if (pedido.window && pedido.window->objectName() == QLatin1String("F_Erro"))
        m_erro = m_erro.value_or(pedido.text.simplified());
    else
        m_mensagens.append(pedido.text);
    return QMessageBox::Ok;
}

// Logs and empties the queue. The steps read a non-empty queue as a refusal, so messages left from
// one box must be gone before the next begins.
void StationDriver::anota()
{
    for (const QString &texto : std::as_const(m_mensagens))
        nota(texto);
    m_mensagens.clear();
}

// Nothing here clears m_erro, so once an error window has appeared, later checks throw the same
// text.
void StationDriver::verificaErro() const
{
    if (m_erro)
        throw StationDriverError(*m_erro);
}

// The pointer is set only while run() is calling the work, so weighBox() outside it throws here.
TF_ImpressaoEtiquetas &StationDriver::estacao() const
{
    if (!m_estacao)
        throw StationDriverError(QStringLiteral("the station is not open"));
    return *m_estacao;
}

QString StationDriver::printerPort() const
{
    return m_login ? m_login->portaImpressora() : QString();
}

void StationDriver::run(const std::function<void()> &work)
{
    // Set before the lookup and the login, so that both run under the requested terminal.
    qputenv("ClientName", m_pedido.terminal.toLocal8Bit());
    if (empresaDaEstacao(Data_Base(), NomeTerminal()).isNull())
        throw StationDriverError(QStringLiteral("unknown terminal %1").arg(m_pedido.terminal));

    TF_ImpressaoEtiquetasLogin login;
    m_login = &login;
    login.show();
    escolheLinhaEProcesso(login);
    // The connected user's password, typed as the operator types it.
    login.Edit2->setText(Data_Base().password());

    // The login runs the station in its own loop: the work starts there once the station is up,
    // and closes it when done.
    bool executou = false;
    // An exception must not leave a slot that Qt's event loop called, so a failure of the work is
    // carried out as text and thrown once the login has returned.
    std::optional<QString> falha;
    QTimer espera;
    espera.setInterval(20);
    QObject::connect(&espera, &QTimer::timeout, &login, [&] {
        TF_ImpressaoEtiquetas *aberta = F_ImpressaoEtiquetas;
        if (!aberta || !aberta->isVisible() || aberta->inicioAbandonado())
            return;
        // Stopped before work() runs: the work turns an event loop of its own in aguardaJob, and a
        // timer still running would start the work a second time.
        espera.stop();
        executou = true;
        m_estacao = aberta;
        try {
            work();
        } catch (const std::exception &erro) {
            falha = QString::fromUtf8(erro.what());
        } catch (...) {
            falha = QStringLiteral("unexpected failure");
        }
        // Reached after success and failure alike; closing the station is what lets B_OkClick()
        // return.
        aberta->done(QDialog::Accepted);
    });
    espera.start();
    try {
        login.B_OkClick();
    } catch (const std::exception &erro) {
        // A failure of the work came first and is kept over one raised while the station closes.
        falha = falha.value_or(QString::fromUtf8(erro.what()));
    }
    espera.stop();
    // Cleared before the throws below, so that estacao() and printerPort() no longer reach windows
    // that are gone.
    m_estacao = nullptr;
    m_login = nullptr;
    // The causes are tried in order: the failure caught above, then an error window, then a
    // station that never opened, with its first message if there is one.
    if (falha)
        throw StationDriverError(*falha);
    verificaErro();
    if (!executou)
        throw StationDriverError(m_mensagens.isEmpty()
                ? QStringLiteral("the station did not open")
                : QStringLiteral("the station did not open: ")
                    + primeiraLinha(m_mensagens.first()));
    anota();
}

void StationDriver::escolheLinhaEProcesso(TF_ImpressaoEtiquetasLogin &login) const
{
    // The row found in the query is used as the combo box index, so both must list the same rows
    // in the same order.
    const int linha = linhaDoId(*login.Q_Linha, "id_linha_producao", m_pedido.line);
    if (linha < 0)
        throw StationDriverError(
            QStringLiteral("line %1 is not among the lines %2 may label at this terminal")
                .arg(m_pedido.line)
                .arg(login.usuario()));
    login.DBLookupComboBox2->setCurrentIndex(linha);
    // The process is optional; without one the login keeps its own choice.
    if (!m_pedido.process)
        return;
    if (!login.cmbProcessos->isVisibleTo(&login))
        throw StationDriverError(
            QStringLiteral("line %1 has no production stages to pick a process from")
                .arg(m_pedido.line));
    const int processo = linhaDoId(*login.Q_Processo, "id_processo", *m_pedido.process);
    if (processo < 0)
        throw StationDriverError(QStringLiteral("line %1 has no process %2 weighed at the station")
                                     .arg(m_pedido.line)
                                     .arg(*m_pedido.process));
    login.cmbProcessos->setCurrentIndex(processo);
}

// Ends in one of three ways: a registered box with its number, a refusal with the station's
// message, or an exception if there was neither.
BoxOutcome StationDriver::weighBox()
{
    anota();
    BoxOutcome caixa;
    preparaCaixa();
    verificaErro();
    if (m_mensagens.isEmpty()) {
        // Read before and after the weighing: only a number that is new and not empty counts as
        // this call's box. If it was 500 and is still 500, nothing was registered.
        const QString anterior = estacao().ultimaCaixaEmitida();
        confirmaPeso(caixa);
        verificaErro();
        const QString numero = estacao().ultimaCaixaEmitida();
        // The station's own number finds its box, also while other stations weigh.
        if (const std::optional<CaixaRegistrada> registrada
            = numero != anterior && !numero.isEmpty() ? leCaixaRegistrada(Data_Base(), numero)
                                                      : std::nullopt) {
            caixa.number = registrada->etiqueta.numeroCaixa;
            caixa.net = registrada->etiqueta.pesoLiquido;
            caixa.tare = registrada->etiqueta.tara;
            // Without a label job, or with one that finished no copy, caixa.copy is empty and
            // printed is false.
            caixa.printed = caixa.copy && caixa.copy->impressa;
            anota();
            return caixa;
        }
    }
    if (m_mensagens.isEmpty()) {
        TF_ImpressaoEtiquetas &e = estacao();
        const QString lampada = controle<ToggleSwitch>(e, "LedConfirma")->ligado()
            ? QStringLiteral("on")
            : QStringLiteral("off");
        throw StationDriverError(
            QStringLiteral("no box was registered and the station said nothing (confirm lamp %1, "
                           "gross %2, tare %3, net %4)")
                .arg(lampada, controle<QLabel>(e, "lblPesoBruto")->text(),
                    controle<QLabel>(e, "lblTara")->text(),
                    controle<QLabel>(e, "lblPesoLiq")->text()));
    }
    // The full text is taken before takeFirst() removes the message. Any further messages are only
    // logged.
    caixa.refusalText = m_mensagens.first().simplified();
    caixa.refusal = primeiraLinha(m_mensagens.takeFirst());
    anota();
    return caixa;
}

// Stops at the first step that draws a message and leaves it queued for weighBox() to return as
// the refusal. The last two steps need no test here, because weighBox() looks at the queue next.
void StationDriver::preparaCaixa()
{
    if (!m_producao) {
        auto *producao = controle<QPushButton>(estacao(), "B_Producao");
        if (!producao->isEnabled())
            throw StationDriverError(QStringLiteral("production cannot start at this station"));
        producao->click();
        m_producao = true;
        if (!m_mensagens.isEmpty())
            return;
    }
    entraProduto();
    if (!m_mensagens.isEmpty())
        return;
    escolheOrdem();
    if (!m_mensagens.isEmpty())
        return;
    informaPecas();
    informaLotesAbate();
}

void StationDriver::entraProduto()
{
    auto *produto = controle<QLineEdit>(estacao(), "Edit2");
    // A product still in the field from the previous box is not entered again.
    if (produto->text().trimmed() == m_pedido.product)
        return;
    if (!produto->isEnabled() || produto->isReadOnly())
        throw StationDriverError(QStringLiteral("the station takes no typed product now"));
    produto->setText(m_pedido.product);
    // setText() does not emit editingFinished, so it is sent by hand for the station to react as
    // it does to typing.
    emit produto->editingFinished();
}

// The station finds the product's order itself; another one is picked among the candidates it
// lists, or read as the order's label on lines that have that field.
void StationDriver::escolheOrdem()
{
    TF_ImpressaoEtiquetas &e = estacao();
    // Tests order and product together, and is asked again after a choice, since the station may
    // not have taken it.
    const auto escolhida = [&] {
        return e.ordens().idTabelaPcp().toLongLong() == m_pedido.order
            && controle<QLineEdit>(e, "Edit2")->text().trimmed() == m_pedido.product;
    };
    if (escolhida())
        return;
    auto *ordens = controle<QComboBox>(e, "cmbPrioridadeOP");
    // With another kind of model the cast gives null and the row stays -1, which leads to the
    // order label field instead.
    const auto *candidatas = qobject_cast<const QSqlQueryModel *>(ordens->model());
    const int linha = candidatas ? linhaDoId(*candidatas, "id_tabela_pcp", m_pedido.order) : -1;
    if (linha >= 0 && ordens->isEnabled()) {
        ordens->setCurrentIndex(linha);
        // setCurrentIndex() does not emit activated, which Qt keeps for a user's choice, so it is
        // sent by hand.
        emit ordens->activated(linha);
    } else if (auto *etiqueta = controle<QLineEdit>(e, "edtEtiqueta");
               etiqueta->isVisibleTo(&e) && etiqueta->isEnabled()) {
        etiqueta->setText(QString::number(m_pedido.order));
        emit etiqueta->editingFinished();
    }
    if (!m_mensagens.isEmpty() || escolhida())
        return;
    throw StationDriverError(
        QStringLiteral("the station does not offer order %1 for product %2 (it offers %3)")
            .arg(m_pedido.order)
            .arg(m_pedido.product,
                ordens->currentIndex() < 0 ? QStringLiteral("none") : ordens->currentText()));
}

void StationDriver::informaPecas()
{
    if (!m_pedido.pieces)
        return;
    auto *pecas = controle<QSpinBox>(estacao(), "AdrockSpinEdit1");
    // Tested before the lock, so a field the station filled in itself is no error when it already
    // holds the requested count.
    if (pecas->value() == *m_pedido.pieces)
        return;
    if (!pecas->isEnabled() || pecas->isReadOnly())
        throw StationDriverError(
            QStringLiteral("the station sets the pieces itself here (%1)").arg(pecas->value()));
    // setValue() would silently pull the number into range: 30 in a field that ends at 20 would
    // become 20, and the box would carry a wrong count.
    if (*m_pedido.pieces < pecas->minimum() || *m_pedido.pieces > pecas->maximum())
        throw StationDriverError(QStringLiteral("the pieces field takes %1 to %2")
                                     .arg(pecas->minimum())
                                     .arg(pecas->maximum()));
    pecas->setValue(*m_pedido.pieces);
    emit pecas->editingFinished();
}

// The lots typed as the operator types them, each row stored with Enter in its pieces, then
// confirmed. A list still holding the previous box's lots is confirmed as it is.
void StationDriver::informaLotesAbate()
{
    TF_ImpressaoEtiquetas &e = estacao();
    const bool pedeLotes = controle<QWidget>(e, "pnlLoteAbate")->isVisibleTo(&e);
    if (!pedeLotes && !m_pedido.slaughterLots.isEmpty())
        throw StationDriverError(QStringLiteral("the order does not ask for slaughter lots"));
    if (!pedeLotes || !e.Q_LoteAbate().vazia())
        return;
    // The confirm would wait for the lots without a word.
    if (m_pedido.slaughterLots.isEmpty())
        throw StationDriverError(
            QStringLiteral("the order asks for the box's slaughter lots (--slaughter-lot)"));
    auto *numero = controle<QLineEdit>(e, "dbeNumeroLote");
    auto *pecas = controle<QLineEdit>(e, "dbeQuantidadePecas");
    // setText() emits textChanged but not textEdited, which Qt keeps for typing, so it is sent
    // here.
    const auto digita = [](QLineEdit *campo, int valor) {
        campo->setText(QString::number(valor));
        emit campo->textEdited(campo->text());
    };
    for (const auto &[sequencia, quantidade] : std::as_const(m_pedido.slaughterLots)) {
        numero->setFocus();
        digita(numero, sequencia);
        pecas->setFocus();
        digita(pecas, quantidade);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // sendEvent() returns only after the field has handled the key, so a message about this
        // row is already queued for the test below, and the event can live on the stack.
        QCoreApplication::sendEvent(pecas, &enter);
        // A refused row ends the entry before the lots are confirmed.
        if (!m_mensagens.isEmpty())
            return;
    }
    controle<QPushButton>(e, "b_confirmaLote")->click();
}

void StationDriver::confirmaPeso(BoxOutcome &caixa)
{
    TF_ImpressaoEtiquetas &e = estacao();
    StationScales &balanca = e.balancas();
    const bool automatica = controle<QCheckBox>(e, "CheckBox2")->isChecked();
    // The scale back at zero (the last box taken off) arms a new weighing; then the box settles.
    balanca.aplicaLeitura(0, false);
    // Taken before the stable reading, because under automatic weighing that call itself confirms
    // the box, and its time belongs to the measurement.
    caixa.weighed = Clock::now();
    balanca.aplicaLeitura(m_pedido.weight, true);
    // Under a fixed standard weight the scale is not read: the operator accepts the standard
    // weight the station shows.
    if (controle<QCheckBox>(e, "CheckBox5")->isChecked())
        emit controle<QLineEdit>(e, "ndtPesoPadrao")->editingFinished();
    // Under automatic weighing the stable weight has confirmed the box by itself.
    if (!automatica) {
        // With the lamp off there is nothing to confirm. No box is registered, and weighBox()
        // reports the station's message or, without one, the lamp and the weights.
        if (!controle<ToggleSwitch>(e, "LedConfirma")->ligado())
            return;
        controle<QPushButton>(e, "BitBtn3")->click();
    }
    aguardaJob(e.jobEmissao(), caixa);
}

void StationDriver::aguardaJob(const QPointer<TGeraEtiquetaTesteira> &job, BoxOutcome &caixa)
{
    if (!job)
        return;
    // Held by a shared_ptr that both lambdas copy, so it outlives this function if the wait times
    // out while the job still runs.
    struct Relato
    {
        std::optional<TemposCopia> copia;
        Clock::time_point copiaFim;
        Clock::time_point fim;
        int statements = 0;
    };
    // Written in the job's thread as it reports, read here once the job is gone. The job is
    // queued to its worker only when this thread's event loop turns, so its first copy cannot end
    // before these connections exist.
    const auto relato = std::make_shared<Relato>();
    // A direct connection runs the lambda in the emitting thread, so the clock is read when the
    // copy ends and not when this thread gets round to it.
    QObject::connect(
        job, &TGeraEtiquetaTesteira::copiaConcluida, job,
        [relato](const TemposCopia &tempos) {
            // Only the first copy is timed. With two copies copyDone belongs to the first, while
            // jobDone is the end of the whole job.
            if (relato->copia)
                return;
            relato->copiaFim = Clock::now();
            relato->copia = tempos;
        },
        Qt::DirectConnection);
    QObject::connect(
        job, &TGeraEtiquetaTesteira::jobEncerrado, job,
        [relato](int statements) {
            relato->fim = Clock::now();
            relato->statements = statements;
        },
        Qt::DirectConnection);
    QEventLoop espera;
    // Waits for the job's destruction rather than for jobEncerrado, so its thread has finished
    // writing the report before it is read below.
    QObject::connect(job, &QObject::destroyed, &espera, &QEventLoop::quit);
    // With the loop as its context, the timer does nothing once the loop is gone.
    QTimer::singleShot(kLimiteJobMs, &espera, &QEventLoop::quit);
    espera.exec();
    // The QPointer turns null when the job is destroyed, so a job still here means that the 60 s
    // ran out.
    if (job)
        throw StationDriverError(
            QStringLiteral("the label job did not end within %1 s").arg(kLimiteJobMs / 1000));
    // If no copy was completed, copy stays empty and copyDone is only the clock's default time, so
    // copy has to be tested first.
    caixa.copy = relato->copia;
    caixa.copyDone = relato->copiaFim;
    caixa.jobDone = relato->fim;
    caixa.statements = relato->statements;
}
