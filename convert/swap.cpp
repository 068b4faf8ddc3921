/*
 * Copies every field of shown, then exchanges each input/output pair and the two values. Any other
 * fields stay as they were shown.
 */
#include "convert/swap.h"

#include <utility>

ConversionFields SwappedFields(const ConversionFields& shown) {
    ConversionFields swapped = shown;
    std::swap(swapped.input, swapped.output);
    std::swap(swapped.inputFirst, swapped.outputFirst);
    std::swap(swapped.inputSecond, swapped.outputSecond);
    std::swap(swapped.inputAmount, swapped.outputAmount);
    swapped.inputValue = shown.outputValue;
    swapped.outputValue = shown.inputValue;
    return swapped;
}
