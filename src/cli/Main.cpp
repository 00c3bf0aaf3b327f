// norvane-cli: reads, writes, checks and converts Norvane's data and exchange files from the command line.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/Console.h"
#include "cli/LibraryJson.h"
#include "core/DataFile.h"
#include "core/DataStore.h"
#include "core/DefaultLibrary.h"
#include "core/ExchangeFile.h"
#include "core/TextCompare.h"
#include "core/TextInfo.h"
#include "core/Utf.h"

#ifdef _WIN32
#include "platform/win32/Win32FileStore.h"
#else
#include "platform/posix/PosixFileStore.h"
#endif

namespace norvane::cli {
namespace {

using nlohmann::json;

#ifdef _WIN32
using PlatformFileStore = Win32FileStore;
#else
using PlatformFileStore = PosixFileStore;
#endif

// On Windows the UTF-8 argument goes through UTF-16 into a wide path, so non-ASCII names are not
// read through the narrow code page; elsewhere the UTF-8 bytes are the path.
std::filesystem::path PathFromUtf8(const std::string& utf8) {
    const std::u16string wide = Utf8ToUtf16(utf8);
#ifdef _WIN32
    return std::filesystem::path(std::wstring(wide.begin(), wide.end()));
#else
    return std::filesystem::path(utf8);
#endif
}

// Only a parse error becomes a UsageError, so Main prints it with the tool's prefix and exits with
// 1.
json ParseJson(const std::string& text) {
    try {
        return json::parse(text);
    } catch (const json::parse_error& error) {
        throw UsageError(std::string("invalid JSON on standard input: ") + error.what());
    }
}

// Indents by two spaces and writes non-ASCII characters as UTF-8 instead of escapes; the output
// always ends with a newline.
std::string DumpJson(const json& value) {
    // Text infos and captions may hold anything; never let a stray unit abort the output.
    return value.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// Holds the password source chosen by --ask-password and the one platform file store that every
// load, save, read and write goes through.
class Tool {
  public:
    explicit Tool(bool askPassword) : askPassword_(askPassword) {}

    // Asks once, with no confirmation; without the flag an unset NORVANE_PASSWORD gives the empty
    // password.
    std::u16string Password() {
        if (askPassword_) {
            return PromptPassword("Password: ");
        }
        return EnvironmentValue("NORVANE_PASSWORD").value_or(std::u16string());
    }

    // Unlike Password, an unset variable is an error here, so an empty new password needs
    // NORVANE_NEW_PASSWORD set to the empty text. Two prompts that differ throw before passwd
    // saves anything.
    std::u16string NewPassword() {
        if (askPassword_) {
            std::u16string first = PromptPassword("New password: ");
            if (PromptPassword("Confirm the new password: ") != first) {
                throw UsageError("the two new passwords differ");
            }
            return first;
        }
        auto value = EnvironmentValue("NORVANE_NEW_PASSWORD");
        if (!value) {
            throw UsageError("NORVANE_NEW_PASSWORD is not set");
        }
        return *value;
    }

    // Fills a fresh root, so a load that throws leaves no partial library behind; verify relies on
    // this call alone and drops the result.
    std::unique_ptr<DataItem> Load(const std::filesystem::path& dataFile, const std::u16string& password) {
        auto root = std::make_unique<DataItem>();
        LoadDataFromFile(store_, dataFile, password, *root);
        return root;
    }

    // Only FolderUnavailable fails the command; a non-empty warning goes to standard error and the
    // command still exits with 0.
    void Save(const DataItem& root, const std::filesystem::path& dataFile, const std::u16string& password) {
        const SaveResult result = SaveDataToFile(store_, root, dataFile, password);
        if (result.Outcome == SaveOutcome::FolderUnavailable) {
            throw UsageError("the folder of the data file does not exist and cannot be created");
        }
        if (!result.Warning.empty()) {
            std::cerr << "norvane-cli: warning: " << result.Warning << "\n";
        }
    }

    void WriteExchange(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
        WriteFileSafely(store_, file, bytes);
    }

    std::vector<std::uint8_t> Read(const std::filesystem::path& file) { return store_.ReadFile(file); }

    void ForgetBackupsOfOtherPasswords(const std::filesystem::path& dataFile, const std::u16string& password) {
        DeleteBackupsOfOtherPasswords(store_, dataFile, password);
    }

  private:
    bool askPassword_;
    PlatformFileStore store_;
};

// Declares the subcommands, parses the arguments, then runs the one subcommand that was parsed;
// the return value is the process exit code.
int Run(std::vector<std::string> args) {
    CLI::App app{"Reads, writes, checks and converts Norvane's data files (.db) and exchange files (.nvpak).",
                 "norvane-cli"};
    // fallthrough passes options a subcommand does not know to the parent, so --ask-password may
    // also follow the subcommand name.
    app.require_subcommand(1);
    app.fallthrough();
    // "/path/file" is a path, never an option, also on Windows; subcommands inherit this setting.
    app.allow_windows_style_options(false);
    bool askPassword = false;
    app.add_flag("--ask-password", askPassword,
                 "Ask for the password on the terminal instead of reading NORVANE_PASSWORD (and "
                 "NORVANE_NEW_PASSWORD for passwd)");
    app.footer(
        "The password comes from the environment variable NORVANE_PASSWORD (unset: the empty password) or, with "
        "--ask-password, from a prompt. It is never taken from the command line.");

    // Every subcommand binds its positional argument to these shared strings; only one subcommand
    // is parsed, so they never clash, and the ones it does not use stay empty.
    std::string dataFile;
    std::string exchangeFile;
    std::string folderName;
    bool force = false;
    const auto addDataFile = [&dataFile](CLI::App* command) {
        command->add_option("DATAFILE", dataFile, "The data file (Norvane.db)")->required();
    };
    const auto addExchangeFile = [&exchangeFile](CLI::App* command) {
        command->add_option("FILE", exchangeFile, "The exchange file (.nvpak)")->required();
    };

    CLI::App* dump = app.add_subcommand("dump", "Print the library as JSON");
    addDataFile(dump);
    CLI::App* create = app.add_subcommand("create", "Write the data file from a library in JSON on standard input");
    addDataFile(create);
    CLI::App* verify = app.add_subcommand("verify", "Check the password, both layers, the digests and the zlib stream");
    addDataFile(verify);
    CLI::App* passwd = app.add_subcommand("passwd", "Save the library again under NORVANE_NEW_PASSWORD");
    addDataFile(passwd);
    CLI::App* makeDefault = app.add_subcommand("default", "Write the first-run library with the empty password");
    addDataFile(makeDefault);
    makeDefault->add_flag("--force", force, "Replace an existing data file (the old one goes to Backups)");
    CLI::App* exportCommand = app.add_subcommand("export", "Write an exchange file of all folders or of one");
    addDataFile(exportCommand);
    addExchangeFile(exportCommand);
    exportCommand->add_option("--folder", folderName, "Export only the first folder with this name");
    CLI::App* importCommand = app.add_subcommand("import", "Merge an exchange file into the library and save it");
    addDataFile(importCommand);
    addExchangeFile(importCommand);
    CLI::App* dumpExchange = app.add_subcommand("dump-exchange", "Print an exchange file's records as JSON");
    addExchangeFile(dumpExchange);
    CLI::App* createExchange =
        app.add_subcommand("create-exchange", "Write an exchange file from a library in JSON on standard input");
    addExchangeFile(createExchange);
    CLI::App* textinfo = app.add_subcommand("textinfo", "Convert between text infos and JSON step lists");
    // "textinfo" alone is rejected; decode or encode must follow it.
    textinfo->require_subcommand(1);
    CLI::App* decode = textinfo->add_subcommand("decode", "Text info on standard input to a JSON step list");
    CLI::App* encode = textinfo->add_subcommand("encode", "JSON step list on standard input to a text info");

    try {
        // CLI11's vector overload of parse takes the arguments last-first, hence the reversal.
        std::reverse(args.begin(), args.end());
        app.parse(args);
    } catch (const CLI::ParseError& error) {
        // Help and version requests arrive as parse errors with exit code 0; app.exit prints what
        // they ask for. Every other parse error exits with 1.
        if (error.get_exit_code() == 0) {
            return app.exit(error);
        }
        std::cerr << "norvane-cli: " << error.what() << "\n";
        return 1;
    }

    Tool tool(askPassword);
    // Both paths are built even when one string is empty; an empty string gives an empty path that
    // no branch uses.
    const std::filesystem::path dataPath = PathFromUtf8(dataFile);
    const std::filesystem::path exchangePath = PathFromUtf8(exchangeFile);

    if (dump->parsed()) {
        WriteStandardOutput(DumpJson(LibraryToJson(*tool.Load(dataPath, tool.Password()))));
    } else if (create->parsed()) {
        // Standard input is fully parsed and converted before the data file is touched, so bad
        // JSON leaves an existing file as it was.
        const auto root = LibraryFromJson(ParseJson(ReadStandardInput()));
        tool.Save(*root, dataPath, tool.Password());
    } else if (verify->parsed()) {
        // A successful load is the whole check; any failure is thrown out to Main and reported
        // there.
        tool.Load(dataPath, tool.Password());
        WriteStandardOutput("ok\n");
    } else if (passwd->parsed()) {
        // The old password is checked by loading before the new one is asked for, and other
        // passwords' backups are deleted only after Save has returned.
        const std::u16string oldPassword = tool.Password();
        const auto root = tool.Load(dataPath, oldPassword);
        const std::u16string newPassword = tool.NewPassword();
        tool.Save(*root, dataPath, newPassword);
        tool.ForgetBackupsOfOtherPasswords(dataPath, newPassword);
    } else if (makeDefault->parsed()) {
        // Without --force an existing file is refused before anything is built or written.
        if (!force && std::filesystem::exists(dataPath)) {
            throw UsageError(dataFile + " already exists (use --force to replace it)");
        }
        // The same library as Norvane's first run on a 96-DPI screen.
        const DefaultLibrary library = BuildFirstRunLibrary(96);
        // Always the empty password, whatever NORVANE_PASSWORD holds.
        tool.Save(*library.Root, dataPath, u"");
    } else if (exportCommand->parsed()) {
        const auto root = tool.Load(dataPath, tool.Password());
        // The folder's name is compared in UTF-16 against the top-level items only; the loop
        // condition stops at the first match, so of two folders named "A" the earlier one is
        // exported.
        if (exportCommand->count("--folder") > 0) {
            const std::u16string wanted = Utf8ToUtf16(folderName);
            const DataItem* folder = nullptr;
            for (std::size_t i = 0; i < root->Count() && folder == nullptr; ++i) {
                if (root->ChildAt(i).Caption == wanted) {
                    folder = &root->ChildAt(i);
                }
            }
            if (folder == nullptr) {
                throw UsageError("there is no folder named \"" + folderName + "\"");
            }
            tool.WriteExchange(exchangePath, ExportData(*folder, false));
        } else {
            tool.WriteExchange(exchangePath, ExportData(*root, true));
        }
    } else if (importCommand->parsed()) {
        // The library is saved under the same password it was loaded with.
        const std::u16string password = tool.Password();
        const auto root = tool.Load(dataPath, password);
        const ImportResult result = ImportData(tool.Read(exchangePath), *root);
        // On a format error nothing is saved; every other status leads to a save.
        if (result.Status == ImportStatus::FormatError) {
            throw UsageError("Incorrect file format.");
        }
        tool.Save(*root, dataPath, password);
    } else if (dumpExchange->parsed()) {
        // An exchange file needs no password, so this branch reads neither the password nor the
        // data file.
        WriteStandardOutput(DumpJson(ExchangeRecordsToJson(ReadExchangeRecords(tool.Read(exchangePath)))));
    } else if (createExchange->parsed()) {
        const auto root = LibraryFromJson(ParseJson(ReadStandardInput()));
        // Writes the parsed library as a whole-library exchange file, like export without
        // --folder, and never touches a data file.
        tool.WriteExchange(exchangePath, ExportData(*root, true));
    } else if (decode->parsed()) {
        const DecodedTextInfo decoded = DecodeTextInfo(Utf8ToUtf16(ReadStandardInput()));
        // A damaged text info is refused instead of printing its partial step list.
        if (!decoded.Intact) {
            throw UsageError("the text info is damaged: its data ends before its steps do");
        }
        WriteStandardOutput(DumpJson(StepsToJson(decoded.Steps)));
    } else if (encode->parsed()) {
        WriteStandardOutput(Utf16ToUtf8(EncodeTextInfo(StepsFromJson(ParseJson(ReadStandardInput())))) + "\n");
    }
    return 0;
}

}  // namespace
}  // namespace norvane::cli

namespace {

// Every exception that leaves Run ends with a one-line message and exit code 1.
int Main(std::vector<std::string> args) {
    norvane::cli::PrepareConsole();
    try {
        return norvane::cli::Run(std::move(args));
    } catch (const std::exception& error) {
        std::cerr << "norvane-cli: " << error.what() << "\n";
    }
    return 1;
}

}  // namespace

#ifdef _WIN32
// Skips argv[0] and turns each UTF-16 argument into UTF-8, so Run sees UTF-8 on both platforms;
// PathFromUtf8 later turns paths back into UTF-16.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::wstring_view arg(argv[i]);
        args.push_back(norvane::Utf16ToUtf8(std::u16string(arg.begin(), arg.end())));
    }
    return Main(std::move(args));
}
#else
// Passes the arguments after argv[0] as the raw bytes the system gives.
int main(int argc, char** argv) {
    return Main(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
