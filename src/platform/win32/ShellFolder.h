// Shows a file in the system's file manager, selected in its folder.
#pragma once

#include <windows.h>

#include <filesystem>

namespace norvane {

// Opens the file's folder with the file selected, through the shell itself: no program is looked up on the search
// path and no command line is parsed, so names with commas or spaces select the right file. The shell's result;
// S_OK when the request was handed on.
HRESULT ShowFileInFolder(const std::filesystem::path& file);

}  // namespace norvane
