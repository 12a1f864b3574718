/*
 * Keeps the item given to a row and writes its text when item and label both exist.
 */
#include "ui_toolkit/LabElementTest.h"

namespace Utils::LayoutAnimator {

void LabElementTest::Init(const LABDataRef& initialArgument)
{
    _data = initialArgument;
    if (Engine::Text* label = Label.Get(); label != nullptr && _data != nullptr) {
        label->SetText(_data->Text);
    }
}

} // namespace Utils::LayoutAnimator
