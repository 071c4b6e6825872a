#include "devices/DeviceWarnings.h"

namespace DeviceWarnings {

QString portaIndisponivel(const QString &porta)
{
    return QString::fromUtf8(
        "Porta de Comunicação parametrizada \"%1\" não existe ou está indisponível.")
        .arg(porta);
}

// The line break is "\n": a message box shows no break for a lone carriage return.
QString erroSocket(const QString &host, int porta, const QString &erro)
{
    return QString::fromUtf8("Não foi possível abrir a porta de comunicação \"%1:%2\n%3")
        .arg(host, QString::number(porta), erro);
}

QString dispositivoDesconhecido()
{
    return QString::fromUtf8("Dispositivo desconhecido.\nEntre em contato com o suporte técnico!");
}

QString balancaNaoLocalizada()
{
    return QString::fromUtf8(
        "Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na "
        "Estação de Trabalho!!");
}

} // namespace DeviceWarnings
