// Publishing records to the shared-memory block is not built yet: each new
// record is kept only in the program.
#include "app/main_form.h"

void TForm1::SaveShareData() {}
