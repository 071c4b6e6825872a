#pragma once

#include "corrections/CorrecaoTela.h"
#include "labels/TEtiqueta.h"

#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <memory>

class TF_VerificaSenha;

// What the second copy and the last-label reprint read of the station window and ask of it,
// besides what every correction does.
class SegundaViaTela : public CorrecaoTela
{
public:
    // The copy's mode: production and every other correction off, the second copy's (or the
    // last label's) on.
    virtual void modoCopia(bool ultimaEtiqueta) = 0;
    // Production mode again (producao), as after the second copy.
    virtual void voltaAProducao() = 0;
    // Habilita_Desabilita_Botoes(false).
    virtual void desabilitaTrabalho() = 0;
    // The scale's serial port closed when it was open (true then), and opened again with the
    // station's settings, weighing on.
    virtual bool fechaPortaBalanca() = 0;
    virtual void reabreBalanca() = 0;
    // Without a scale file: weighing on again and the scale's serial buffers emptied.
    virtual void retomaPesagemSemArquivo() = 0;
    // No scale reading is decoded while a reprint runs; afterwards the confirm is off.
    virtual void suspendeLeiturasBalanca(bool suspende) = 0;
    // The order in force (0 without one), the production button on again.
    virtual QVariant ordemDaCorrecao() const = 0;
    virtual void liberaProducao() = 0;
    virtual QString portaDaImpressora() const = 0;
    // The station's label language (0 when none).
    virtual int idiomaDaEstacao() const = 0;
    // ImprimirEtiqueta: whether the product's labels are printed at all.
    virtual bool imprimeEtiquetaDoProduto(const QString &codigoProduto) = 0;
    // The copy's label job started on the station's worker and kept as its job.
    virtual void iniciaCopia(TEtiqueta etiqueta) = 0;
};

// The second copy of a box read back in the reading dialog, with a reason, by a user whose
// password and employee record allow it, within the company's copy limit; and the reprint of
// the station's last box by a user allowed to reprint. Neither registers a box nor changes
// one: the confirmed user's own connection releases the copy on the server (which checks that
// user's right), and the label job prints the box as registered, marks it as a second copy and
// records the copy (the release and the limit are held there too, under the box's lock).
class SegundaViaEstacao
{
public:
    explicit SegundaViaEstacao(SegundaViaTela &tela);

    // `habilitado`: B_SegundaVia or B_UltimaEtiqueta is enabled.
    void B_SegundaViaClick(bool habilitado);
    void B_UltimaEtiquetaClick(bool habilitado);

private:
    // The password window, kept while the action runs: the user confirmed (its Usuario) and
    // that user's connection, or nothing.
    std::unique_ptr<TF_VerificaSenha> senhaConfirmada();
    // The copy released by the confirmed user on that user's own connection (the server
    // checks the right there), then its label job started.
    void iniciaCopiaLiberada(const TF_VerificaSenha &senha, TEtiqueta etiqueta, bool reimpressao);
    // Steps with the devices paused: true when the action was abandoned at an inactive
    // layout, so weighing is not resumed.
    bool segundaVia();
    bool copiaDoDialogo(const TF_VerificaSenha &senha);
    void reimprime();
    void ultimaEtiqueta(const TF_VerificaSenha &senha);
    // The label job record of a copy of the box: the box as registered, printed once without
    // validation or registration, marked as a second copy.
    TEtiqueta etiquetaDaCopia(const QSqlRecord &caixa, const QString &numeroCaixa);

    SegundaViaTela &m_tela;
};
