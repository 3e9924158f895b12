#ifndef SPINTA_MODEL_CIFRE_H_
#define SPINTA_MODEL_CIFRE_H_

// A value written exactly as printf's "%f" writes it: fixed notation with six
// decimals, rounded to nearest, a minus sign for negative values (negative
// zero included), "inf", "-inf", "nan" or "-nan" for non-finite values.
// Formatting a whole table this way costs a fraction of printf's time.
struct cifre_fisse {
  char testo[320];  // NUL-terminated; the largest double takes 309 digits
};

cifre_fisse in_cifre_fisse(double valore);

#endif  // SPINTA_MODEL_CIFRE_H_
