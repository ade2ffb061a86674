// The user's own number format, read from the environment. The program
// keeps the C library's LC_NUMERIC at "C" so its number texts never change
// with the locale; the few texts that must follow the user's locale (the
// settings files' floating-point values) take the separator from here.
#pragma once

namespace os {

// The decimal separator of the user's locale (the environment's LC_ALL,
// LC_NUMERIC or LANG); '.' when the locale is unknown or its separator is
// not a single ASCII character.
char UserDecimalSeparator();

}  // namespace os
