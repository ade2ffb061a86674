/*
 * Reads the environment's numeric locale into a separate locale object, leaving the process's own
 * LC_NUMERIC untouched, and returns its single-byte ASCII decimal separator.
 */
#include "platform/os/user_locale.h"

#include <langinfo.h>
#include <locale.h>

namespace os {

char UserDecimalSeparator() {
    locale_t loc = newlocale(LC_NUMERIC_MASK, "", locale_t(nullptr));
    if (!loc) return '.';
    const char* radix = nl_langinfo_l(RADIXCHAR, loc);
    char c = '.';
    if (radix && radix[0] && !radix[1] && static_cast<unsigned char>(radix[0]) < 0x80) c = radix[0];
    freelocale(loc);
    return c;
}

}  // namespace os
