// How a modal dialog ended.
#pragma once

namespace norvane::kit {

enum class ModalResult { None, Ok, Cancel, Yes, No, Abort, Retry, Ignore, Close };

}  // namespace norvane::kit
