// velarix-cli in a Windows console left at code page 850 by "chcp 850", as a German Windows has
// it: the console shows the lines Linux shows (ö, ², λ and all), the code page is still 850
// afterwards, and output redirected to a file holds the UTF-8 bytes Linux writes.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kFlow{
    "--decimal-separator", ".", "--ks", "0.1", "--zeta", "2", "-D", "100", "-Q", "0.01", "-L", "100"};
const std::string kFlowText = "v [m/s] = 1.27\nhv,r [m] = 1.84\nhv,ö [m] = 0.17\nhv,ges [m] = 2\nRe = 97194\n"
                              "λ = 0.022\nv²/2g [m] = 0.08\nregime: turbulent\n";

std::wstring widen(const std::string& text)
{
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), n);
    return wide;
}

// The screen's lines down to the cursor, without the blanks that fill each row, each with "\n".
std::wstring screen()
{
    const HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(console, &info);
    std::wstring text;
    for (SHORT y = 0; y < info.dwCursorPosition.Y; ++y) {
        std::wstring row(size_t(info.dwSize.X), L' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(console, row.data(), DWORD(row.size()), COORD{0, y}, &read);
        row.resize(read);
        row.erase(row.find_last_not_of(L' ') + 1);
        text += row + L"\n";
    }
    return text;
}

void clearScreen()
{
    const HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(console, &info);
    DWORD written = 0;
    FillConsoleOutputCharacterW(console, L' ', DWORD(info.dwSize.X) * DWORD(info.dwSize.Y), COORD{0, 0},
                                &written);
    SetConsoleCursorPosition(console, COORD{0, 0});
}

// velarix-cli with the console as standard error, and as standard output unless a file is named;
// returns the exit status.
DWORD runInConsole(const std::vector<std::string>& args, const std::wstring& outFile = {})
{
    std::wstring command = L"\"" + widen(VELARIX_CLI) + L"\"";
    for (const std::string& a : args) command += L" \"" + widen(a) + L"\"";
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                    OPEN_EXISTING, 0, nullptr);
    const HANDLE input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
    const HANDLE out = outFile.empty()
        ? console
        : CreateFileW(outFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = out;
    startup.hStdError = console;
    PROCESS_INFORMATION process{};
    DWORD code = 127;
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                       &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    if (out != console) CloseHandle(out);
    CloseHandle(console);
    CloseHandle(input);
    return code;
}

class Console : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        FreeConsole();
        ASSERT_TRUE(AllocConsole());
        // What "chcp 850" does.
        ASSERT_TRUE(SetConsoleCP(850));
        ASSERT_TRUE(SetConsoleOutputCP(850));
    }
    void SetUp() override { clearScreen(); }
};

TEST_F(Console, ShowsTheLinesOfLinuxAndLeavesTheCodePage)
{
    EXPECT_EQ(runInConsole(kFlow), 0u);
    EXPECT_EQ(screen(), widen(kFlowText));
    EXPECT_EQ(GetConsoleOutputCP(), 850u);
    EXPECT_EQ(GetConsoleCP(), 850u);

    // Standard error too: a message naming what was typed.
    clearScreen();
    EXPECT_EQ(runInConsole({"-D", "100", "--ks", "Sohlgefälle λ"}), 1u);
    EXPECT_EQ(screen(), widen("velarix-cli: --ks: 'Sohlgefälle λ' is not a valid floating point value.\n"));
    EXPECT_EQ(GetConsoleOutputCP(), 850u);
}

TEST_F(Console, WritesRedirectedOutputAsLinuxDoes)
{
    wchar_t folder[MAX_PATH + 1] = {}, name[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH, folder);
    ASSERT_NE(GetTempFileNameW(folder, L"vxc", 0, name), 0u);
    EXPECT_EQ(runInConsole(kFlow, name), 0u);
    std::ifstream in(name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    in.close();
    DeleteFileW(name);
    EXPECT_EQ(bytes.str(), kFlowText);
    EXPECT_EQ(screen(), L"");
    EXPECT_EQ(GetConsoleOutputCP(), 850u);
}

}  // namespace
