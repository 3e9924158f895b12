#ifndef SPINTA_NUMERI_PIU_BREVE_H_
#define SPINTA_NUMERI_PIU_BREVE_H_

#include <string>

// The shortest decimal form that reads back as the same value, as
// std::to_chars writes it with no format ("0.1", "18", "1e-07"); a negative
// zero as "0", which reads back as a zero equal to it, so that no figure
// prints as "-0" (see numeri/decimali.h).

// For a double; infinities and NaNs are written as the thrust report writes
// them: "Infinity", "-Infinity", "NaN", "-NaN".
std::string piu_breve(double valore);

// For a float, read back as a float: 0.1f gives "0.1". Infinities and NaNs
// are written as std::to_chars writes them: "inf", "-inf", "nan", "-nan".
std::string piu_breve(float valore);

// A figure of the CSV and of the workbook, one text for one value wherever
// it shows: a value that is a float (a stored field, or a figure equal to
// one, as σ'a where u is 0) as piu_breve of that float; any other finite
// value to 7 significant digits, the precision of the float data it comes
// from, as in_cifre(valore, 7) writes it: "1.2" for 1.2000000476837158, a
// depth summed in double. Non-finite values as piu_breve writes a double's.
std::string testo_della_figura(double valore);

// The double that testo_della_figura's text reads back as: the value a
// workbook's cell holds for the figure.
double valore_della_figura(double valore);

#endif  // SPINTA_NUMERI_PIU_BREVE_H_
