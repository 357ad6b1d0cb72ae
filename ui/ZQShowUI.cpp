#include "ui/ZQShowUI.h"

void ZQShowUI::UpdateData() {}

ENGINE_NO_METHODS(ZQShowUI)
