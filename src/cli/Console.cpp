// The console edge of the command-line tool: environment, password prompt, standard input and output as UTF-8.
#include "cli/Console.h"

#include <cstdio>
#include <iostream>
#include <iterator>
#include <stdexcept>

#include "core/Utf.h"

#ifdef _WIN32
#include <windows.h>
// io.h and fcntl.h after windows.h.
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#endif

namespace norvane::cli {

// Binary mode stops the C runtime from turning \n into \r\n on output and from dropping \r on
// input. The UTF-8 code page makes the console show the UTF-8 bytes as text. After this call,
// iostreams are no longer synchronized with C stdio.
void PrepareConsole() {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    SetConsoleOutputCP(CP_UTF8);
#endif
    std::ios::sync_with_stdio(false);
}

std::optional<std::u16string> EnvironmentValue(const char* name) {
#ifdef _WIN32
    const std::wstring wideName(name, name + std::char_traits<char>::length(name));
    // A first call with no buffer returns the size needed, including the closing NUL. A 0 together
    // with any error other than not-found gives an empty value.
    const DWORD needed = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (needed == 0) {
        if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) {
            return std::nullopt;
        }
        return std::u16string();
    }
    std::wstring value(needed, L'\0');
    // The second call returns the length without the NUL, so resize drops it: for abc, needed is 4
    // and length is 3.
    const DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(), needed);
    value.resize(length);
    return std::u16string(value.begin(), value.end());
#else
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    return Utf8ToUtf16(value);
#endif
}

std::u16string PromptPassword(std::string_view prompt) {
#ifdef _WIN32
    // Opening CONIN$ reads from the console itself, even when standard input is redirected to
    // carry data.
    const HANDLE input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD mode = 0;
    if (input == INVALID_HANDLE_VALUE || !GetConsoleMode(input, &mode)) {
        if (input != INVALID_HANDLE_VALUE) {
            CloseHandle(input);
        }
        throw std::runtime_error("there is no console to ask for the password");
    }
    std::cerr << prompt << std::flush;
    // Echo is switched off while line input stays on, so ReadConsoleW returns whole lines ending
    // in CR LF.
    SetConsoleMode(input, (mode & ~static_cast<DWORD>(ENABLE_ECHO_INPUT)) | ENABLE_LINE_INPUT);
    std::wstring line;
    wchar_t buffer[256];
    DWORD read = 0;
    bool ok = true;
    // Reads chunks of up to 256 units until a newline arrives. A failed or empty read ends in an
    // error, but only after the mode has been restored.
    while (line.find(L'\n') == std::wstring::npos) {
        if (!ReadConsoleW(input, buffer, 256, &read, nullptr) || read == 0) {
            ok = false;
            break;
        }
        line.append(buffer, read);
    }
    SetConsoleMode(input, mode);
    CloseHandle(input);
    std::cerr << '\n';
    if (!ok) {
        throw std::runtime_error("the password could not be read");
    }
    // Cuts the line at its first CR or LF, which the loop above guarantees is there.
    line.erase(line.find_first_of(L"\r\n"));
    return std::u16string(line.begin(), line.end());
#else
    const int tty = open("/dev/tty", O_RDWR | O_CLOEXEC);
    termios saved{};
    if (tty < 0 || tcgetattr(tty, &saved) != 0) {
        if (tty >= 0) {
            close(tty);
        }
        throw std::runtime_error("there is no terminal to ask for the password");
    }
    if (write(tty, prompt.data(), prompt.size()) < 0) {
        // The prompt is a courtesy; reading goes on.
    }
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // TCSAFLUSH also throws away any input typed before echo was turned off.
    tcsetattr(tty, TCSAFLUSH, &quiet);
    std::string line;
    char c = 0;
    bool ok = true;
    for (;;) {
        const ssize_t got = read(tty, &c, 1);
        if (got <= 0) {
            // End of input after some characters counts as a complete line. End of input on an
            // empty line, or a read error, fails.
            ok = got == 0 && !line.empty();
            break;
        }
        if (c == '\n' || c == '\r') {
            break;
        }
        line.push_back(c);
    }
    tcsetattr(tty, TCSAFLUSH, &saved);
    if (write(tty, "\n", 1) < 0) {
        // As above.
    }
    close(tty);
    if (!ok) {
        throw std::runtime_error("the password could not be read");
    }
    return Utf8ToUtf16(line);
#endif
}

std::string ReadStandardInput() {
    // Reads every byte up to the end of input, whitespace included.
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
}

void WriteStandardOutput(std::string_view text) {
    std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
    std::cout.flush();
    // Flushing before the check makes a write error show up here rather than at exit.
    if (!std::cout) {
        throw std::runtime_error("standard output could not be written");
    }
}

}  // namespace norvane::cli
