#pragma once

#include <QStringList>

// `etiquetas-diag weigh-box --terminal NAME --line ID [--process ID] --order ID --product CODE
// --weight KG [--pieces N] [--copies K]`: the real station window of the terminal, opened
// offscreen as the connected user (StationDriver), weighs K boxes (1 by default) of the product
// on the order and prints one line each: "box=NUMERO net=KG tare=KG printed=yes|no" for a box
// registered, or "refused: FIRST LINE" for one the station or its label job refused, after which
// it stops. The weight is the gross weight on the scale. Returns 0 when every box was
// registered, 3 after a refusal, 1 on any other failure (the reason on stderr).
int runWeighBox(const QStringList &arguments);
