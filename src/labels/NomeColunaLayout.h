#pragma once

#include <QString>

// The name a column of a layout's data SQL has for the layout: what a register field's CONTEUDO
// and a template's <<NAME>> must match exactly. The layouts were written for a server that folds
// unquoted names to upper case, where this one folds them to lower case: a name the data SQL
// writes in double quotes is the name as written, any other is read in upper case.
QString nomeColunaLayout(const QString &nomeServidor, const QString &sqlDados);
