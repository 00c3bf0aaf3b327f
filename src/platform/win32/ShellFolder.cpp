// The file manager opened on a file through the shell's own call.
#include "platform/win32/ShellFolder.h"

#include <objbase.h>
#include <shlobj.h>

#include <memory>

namespace norvane {
namespace {

struct IdListFree {
    void operator()(ITEMIDLIST* list) const { ILFree(list); }
};

}  // namespace

HRESULT ShowFileInFolder(const std::filesystem::path& file) {
    // The shell needs COM on the calling thread; a thread that already has it keeps its own apartment.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const std::unique_ptr<ITEMIDLIST, IdListFree> item(ILCreateFromPathW(file.c_str()));
    const HRESULT result = item != nullptr ? SHOpenFolderAndSelectItems(item.get(), 0, nullptr, 0)
                                           : HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
    return result;
}

}  // namespace norvane
