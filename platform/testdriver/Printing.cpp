/*
 * Plays the user in front of a print dialog and reads printed PDF files back as text. The dialog
 * functions recognise printers by their radio buttons and act through clicks; the answer functions
 * queue the same acts for a dialog that opens later. The PDF functions run pdftotext as a child
 * process, take its whole output and split it into pages, or into words with their boxes. A failed
 * run yields empty output and so no pages.
 */
#include "platform/testdriver/Printing.h"

#include "platform/testdriver/Input.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/user/WinUser.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <regex>
#include <sstream>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace testdriver {

namespace {

std::string windowText(HWND hwnd) {
    char text[256] = "";
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

bool isPrinterButton(HWND hwnd) {
    const WindowInfo info = inspect(hwnd);
    // The low four bits of a button's style hold its kind: 0x50000009 & 0xF is 9,
    // BS_AUTORADIOBUTTON. The class alone is not enough, since push buttons such as OK are of
    // class "Button" too.
    return info.className == "Button" && (info.style & 0xF) == BS_AUTORADIOBUTTON;
}

// The print dialog's printer buttons, in order.
std::vector<HWND> printerButtons(HWND printDialog) {
    WindowQuery query;
    query.className = "Button";
    query.parent = printDialog;
    std::vector<HWND> buttons;
    for (HWND child : findAll(query))
        if (isPrinterButton(child))
            buttons.push_back(child);
    return buttons;
}

bool sameNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    // The casts matter: tolower is undefined for a negative char, as a letter beyond ASCII can be.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Runs a program (no shell) and answers what it wrote to its output.
std::string outputOf(std::vector<std::string> arguments) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, the pipe's write end becomes standard output, the unused read end is closed
    // and error messages are dropped.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The pointers refer into the argument strings, which must stay unchanged until the spawn; the
    // list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent holds a write end open, the read loop below would not see the end of the
    // output.
    close(pipeEnds[1]);
    std::string output;
    if (spawned == 0) {
        char buffer[4096];
        ssize_t n = 0;
        // Reads to the end before waiting: a child blocked on a full pipe would not exit, and
        // waitpid would hang.
        while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
            output.append(buffer, static_cast<size_t>(n));
        int status = 0;
        waitpid(child, &status, 0);
        // Partial output of a failed or killed program is dropped, so callers see either a
        // complete result or "".
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            output.clear();
    }
    close(pipeEnds[0]);
    return output;
}

} // namespace

std::vector<std::string> printersOffered(HWND printDialog) {
    std::vector<std::string> names;
    for (HWND button : printerButtons(printDialog))
        names.push_back(windowText(button));
    return names;
}

void choosePrinter(HWND printDialog, const std::string& printer) {
    // The first button whose text matches is taken, without regard to case.
    for (HWND button : printerButtons(printDialog)) {
        if (sameNoCase(windowText(button), printer)) {
            click(button);
            click(findControl(printDialog, IDOK));
            return;
        }
    }
    ADD_FAILURE() << "The print dialog offers no printer \"" << printer << "\"";
    // Closes the dialog even so, or its modal loop would keep the test waiting.
    pressCancel(printDialog);
}

void pressCancel(HWND dialog) {
    click(findControl(dialog, IDCANCEL));
}

void answerPrintDialog(const std::string& printer, DialogMatcher matcher) {
    // The name is captured by value because the answer runs after this function has returned.
    answerDialog([printer](HWND dialog) { choosePrinter(dialog, printer); }, std::move(matcher));
}

void cancelPrintDialog(DialogMatcher matcher) {
    answerDialog([](HWND dialog) { pressCancel(dialog); }, std::move(matcher));
}

std::vector<std::string> pdfPageTexts(const std::string& posixPath) {
    const std::string text = outputOf({"pdftotext", "-layout", posixPath, "-"});
    std::vector<std::string> pages;
    // Start of the current page. For "A\fB\f" the form feeds are at 1 and 3, giving "A" from 0 and
    // "B" from 2; text after the last form feed would not become a page.
    size_t at = 0;
    // Each page ends with a form feed.
    for (size_t end = text.find('\f'); end != std::string::npos; end = text.find('\f', at)) {
        pages.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return pages;
}

std::string PdfPage::text() const {
    std::string all;
    for (const PdfWord& word : words)
        all += word.text + " ";
    return all;
}

std::vector<PdfPage> pdfPageWords(const std::string& posixPath) {
    // The -bbox output is read line by line: a page tag opens a new page, and each word tag adds
    // to the page opened last. Both patterns expect their whole tag on one line.
    const std::string boxes = outputOf({"pdftotext", "-bbox", posixPath, "-"});
    static const std::regex page(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
    static const std::regex word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<PdfPage> pages;
    std::istringstream lines(boxes);
    for (std::string line; std::getline(lines, line);) {
        std::smatch found;
        // A word found before the first page has nowhere to go and is skipped.
        if (std::regex_search(line, found, page))
            pages.push_back({std::stod(found[1]), std::stod(found[2]), {}});
        else if (std::regex_search(line, found, word) && !pages.empty())
            pages.back().words.push_back({std::stod(found[1]), std::stod(found[2]), std::stod(found[3]),
                                          std::stod(found[4]), found[5]});
    }
    return pages;
}

} // namespace testdriver
