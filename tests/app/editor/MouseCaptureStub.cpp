// Stands in for the mouse capture in this runner: every capture is cancelled, as when the user closes the mouse
// dialog.
#include "app/editor/MouseCapture.h"

namespace norvane {

std::optional<MouseCaptureResult> CaptureMouseStep(const MouseCaptureRequest& /*request*/,
                                                   Settings& /*settings*/,
                                                   const LanguageStrings& /*strings*/) {
    return std::nullopt;
}

}  // namespace norvane
