#pragma once

#include "devices/ScaleReaderContext.h"

// The rules the station's scale readers share.
namespace ReaderRules {

// Gross and net labels and Peso_Gravar for a gross weight r; the LIDER reader shows at least
// three integer digits.
void show(ScaleReaderContext &ctx, double r, int minIntegerDigits = 1);

// Confirm indicator on, then, under automatic weighing, the weighing concludes by itself.
void indicatorOnAndTrigger(ScaleReaderContext &ctx);
void indicatorOff(ScaleReaderContext &ctx);

// A new weighing is armed once the scale returns to zero or below the product's limit.
void rearm(ScaleReaderContext &ctx, double r);

// The window emptied: the next two readings must agree anew, whatever their values.
void resetWindow(ScaleReaderContext &ctx);

// True (after clearing the window) when no product is chosen: the string is ignored.
bool noProduct(ScaleReaderContext &ctx);

// 10 ^ NumeroDecimais for a station with settings, 100 otherwise.
double divisor(const ScaleReaderContext &ctx);

// The window of two readings of TOLEDO, LIBRATEK and DIGITRON.
void windowOfTwo(ScaleReaderContext &ctx, double r);

// Indicator on when armed, two readings agree and the net weight is above 1 kg for a lot that
// validates weights; off otherwise.
void toledoDecision(ScaleReaderContext &ctx, double r);

// A gross weight r as the generic decoder hands it over, stable or not. Shown either way. A
// stable one above zero lights the indicator (and concludes an automatic weighing) when a new
// weighing is armed and the box weighs more than its tare, or weights are not validated; a
// moving one puts it off and arms a new weighing once the scale is back at zero, no product is
// open, or the weight is at or below the product's limit.
void decodedWeight(ScaleReaderContext &ctx, double r, bool stable);

} // namespace ReaderRules
