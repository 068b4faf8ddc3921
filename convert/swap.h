#pragma once
// Swap: the conversion read the other way round.

#include "convert/conversion.h"

// The fields with the input and output sides exchanged: unit and variant,
// both component rows and their amounts; the value shown as the output
// becomes the input value (the output is converted afresh).
ConversionFields SwappedFields(const ConversionFields& shown);
