#include "ui/ValueUI.h"

void ValueUI::UpdateData() {}

ENGINE_NO_METHODS(ValueUI)
