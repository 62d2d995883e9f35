// Printing on the desktop's printing service: a private CUPS scheduler with a queue that keeps
// what it is sent, and `morvel /p FILE` from the command line.
#include "host/sdl/CupsPrint.h"
#include "support/PeerTools.h"
#include "support/Xvfb.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace morvel {
namespace {

namespace fs = std::filesystem;
using namespace test;
using morvel_test::Built;
using morvel_test::Child;

// Prints for real through a CUPS scheduler started for the test, or with CUPS_SERVER naming a
// socket that does not exist. a_private_cups writes the configuration, starts cupsd and adds a
// queue whose backend saves each job as a PDF, which pdfinfo then examines. One test calls the
// print interface in this process; the others run morvel /p as a child and compare its exit status
// and log. The environment variables belong to the whole process, so they are set before the work
// and put back after it.
void Write_Text(const std::string &path, const std::string &text) {
    std::ofstream(path) << text;
}

// Tries 200 times, 25 ms apart, so it gives up after about 5 seconds.
bool Wait_For(const std::function<bool()> &done) {
    for (int i = 0; i < 200; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
}

// A scheduler of our own on a socket in a scratch folder, with one queue, "Capture", whose
// backend copies each job into jobs/. Clients of this process and of the programs it starts
// reach it through CUPS_SERVER.
class a_private_cups {
public:
    // Each early return leaves ok_ false, and the tests then skip. Without cupsd nothing is
    // started and pid_ stays -1, which the destructor checks.
    a_private_cups() {
        if (access("/usr/sbin/cupsd", X_OK) != 0) return;
        root_ = dir_.Path();
        for (const char *sub :
             {"spool", "cache", "state", "log", "jobs", "bin/backend", "bin/filter"})
            fs::create_directories(root_ + "/" + sub);
        // Open to all, so the backend can write here whatever account the scheduler runs it under.
        fs::permissions(root_ + "/jobs", fs::perms::all);
        // ServerBin is set to this bin folder, so the scheduler looks here for its helpers too:
        // the installed daemon programs are linked in, beside the one backend.
        fs::create_directory_symlink("/usr/lib/cups/daemon", root_ + "/bin/daemon");
        Write_Text(root_ + "/cupsd.conf", "Listen " + Socket() +
                                              "\nLogLevel warn\n<Location />\nOrder allow,deny\n"
                                              "Allow all\n</Location>\n");
        Write_Text(root_ + "/cups-files.conf",
                   "ServerRoot " + root_ + "\nServerBin " + root_ + "/bin\nRequestRoot " + root_ +
                       "/spool\nTempDir " + root_ + "/spool\nCacheDir " + root_ +
                       "/cache\nStateDir " + root_ + "/state\nErrorLog " + root_ +
                       "/log/error_log\nAccessLog " + root_ + "/log/access_log\nPageLog " + root_ +
                       "/log/page_log\n");
        std::string backend = root_ + "/bin/backend/capture";
        // CUPS calls a backend without arguments to list devices, so that call just succeeds. For
        // a job, argument 1 is its number and argument 6 its file, if any; otherwise the data
        // comes on standard input. With the URI capture:/x/jobs, job 1 becomes /x/jobs/job-1.pdf.
        Write_Text(backend,
                   "#!/bin/sh\n[ $# -eq 0 ] && exit 0\nout=\"${DEVICE_URI#capture:}\"\n"
                   "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi > \"$out/job-$1.pdf\"\n");
        fs::permissions(backend, fs::perms::owner_all);
        pid_ = fork();
        if (pid_ == 0) {
            // -f keeps cupsd in the foreground, so pid_ is the scheduler itself and the destructor
            // can stop it.
            execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", (root_ + "/cupsd.conf").c_str(), "-s",
                  (root_ + "/cups-files.conf").c_str(), nullptr);
            // Reached only if execl fails. _exit ends the child without running the exit handlers
            // it inherited from the test program.
            _exit(127);
        }
        // Set before lpadmin is run, which inherits it and so adds the queue to this scheduler and
        // not to the desktop's.
        setenv("CUPS_SERVER", Socket().c_str(), 1);
        if (!Wait_For([&] { return fs::exists(Socket()); })) return;
        ok_ = std::system(("lpadmin -p Capture -E -v capture:" + root_ +
                           "/jobs -D 'Capture queue'"
                           " && lpadmin -d Capture")
                              .c_str()) == 0;
    }
    ~a_private_cups() {
        if (pid_ > 0) {
            // Waiting for the end matters: dir_ is destroyed after this body, and the scheduler
            // must no longer be using the folder by then.
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        unsetenv("CUPS_SERVER");
    }
    bool ok() const { return ok_; }
    std::string Socket() const { return root_ + "/cups.sock"; }
    // The first job the queue received, once it is there; empty when none came.
    std::string First_Job() const {
        // The size is checked as well, because the shell creates the file before cat has put
        // anything into it.
        std::string job = root_ + "/jobs/job-1.pdf";
        return Wait_For([&] { return fs::exists(job) && fs::file_size(job) > 0; }) ? job : "";
    }

private:
    a_temp_dir dir_;
    std::string root_;
    pid_t pid_ = -1;
    bool ok_ = false;
};

// A macro and not a function, because GTEST_SKIP returns from the function it stands in, and that
// has to be the test.
#define SKIP_WITHOUT_CUPS(cups)                                                                    \
    if (!(cups).ok()) GTEST_SKIP() << "no private CUPS scheduler could be started here"

std::string Pdf_Info(const std::string &pdf) {
    Bytes out = Run_Tool("pdfinfo '" + pdf + "'");
    return std::string(out.begin(), out.end());
}

// A small BMP written by ImageMagick.
std::string Picture(const a_temp_dir &dir) {
    std::string path = dir.File("Boat.bmp");
    Run_Tool("convert -size 64x48 gradient:yellow-blue -colors 64 BMP3:'" + path + "'");
    return path;
}

// Runs morvel /p on path with its paintings folder in home; its status and what it printed.
int Print_Command(const std::string &home, const std::string &path, std::string &log) {
    const char *saved = std::getenv("HOME");
    // Copied at once, because the setenv below may invalidate the pointer from getenv.
    std::string old_home = saved ? saved : "";
    // The child takes the environment as it is when started, so both variables are set before it
    // and restored once it has exited.
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    std::string morvel = Built("morvel");
    const char *argv[] = {morvel.c_str(), "/p", path.c_str(), nullptr};
    Child run("", argv);
    int status = run.Wait_Exit(30000);
    log = run.Log();
    setenv("HOME", old_home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    return status;
}

TEST(CupsPrinting, TheQueueIsListedWithItsPaperAndGetsThePdf) {
    SKIP_WITHOUT_TOOL("pdfinfo");
    a_private_cups cups;
    SKIP_WITHOUT_CUPS(cups);
    HostPrint &print = Cups_Print();
    std::vector<HostPrinter> printers = print.Printers();
    ASSERT_EQ(printers.size(), 1u);
    EXPECT_EQ(printers[0].name, "Capture");
    EXPECT_EQ(printers[0].description, "Capture queue");
    EXPECT_TRUE(printers[0].is_default);
    HostPaper paper;
    ASSERT_TRUE(print.Paper("Capture", paper));
    EXPECT_GT(paper.dpi_h, 0);
    EXPECT_GT(paper.printable_w, 0);
    EXPECT_LE(paper.offset_h + paper.printable_w, paper.page_w);
    EXPECT_FALSE(print.Paper("Nowhere", paper));

    uint8_t pixels[4] = {0, 255, 255, 0};
    a_pixel32 colors[256] = {};
    HostPrintJob job;
    job.title = "Boat.bmp";
    // The one page printed twice has to arrive as a PDF of two pages, so the copies are in the
    // document itself.
    job.copies = 2;
    ASSERT_TRUE(print.Paper("Capture", job.paper));
    job.page.images.push_back(HostPageImage{pixels, 2, 2, 2, colors, HostRect{0, 0, 200, 200}});
    ASSERT_TRUE(print.Print("Capture", job));
    std::string pdf = cups.First_Job();
    ASSERT_FALSE(pdf.empty());
    EXPECT_NE(Pdf_Info(pdf).find("Pages:           2"), std::string::npos) << Pdf_Info(pdf);
    EXPECT_FALSE(print.Print("Nowhere", job));
}

TEST(PrintCommand, PrintsOnTheDefaultPrinterAndSaysSo) {
    SKIP_WITHOUT_TOOL("convert");
    SKIP_WITHOUT_TOOL("pdfinfo");
    a_temp_dir dir;
    a_private_cups cups;
    SKIP_WITHOUT_CUPS(cups);
    std::string log;
    EXPECT_EQ(Print_Command(dir.Path(), Picture(dir), log), 0);
    EXPECT_EQ(log, "morvel: Boat.bmp sent to the printer Capture\n");
    // Status 0 says only that the job was handed over; the backend runs on its own time, so the
    // file has to be waited for.
    std::string pdf = cups.First_Job();
    ASSERT_FALSE(pdf.empty());
    EXPECT_NE(Pdf_Info(pdf).find("Pages:           1"), std::string::npos);
}

TEST(PrintCommand, WithoutAPrinterThePageGoesIntoAPdfFile) {
    SKIP_WITHOUT_TOOL("convert");
    SKIP_WITHOUT_TOOL("pdfinfo");
    a_temp_dir dir;
    // A scheduler that is not there: no printers at all.
    setenv("CUPS_SERVER", dir.File("no-cups.sock").c_str(), 1);
    // The name follows the picture, Boat.bmp to Boat.pdf, in Pictures/Morvel under the HOME given
    // to the child.
    std::string log, pdf = dir.File("Pictures/Morvel/Boat.pdf");
    EXPECT_EQ(Print_Command(dir.Path(), Picture(dir), log), 0);
    EXPECT_EQ(log, "morvel: no printer; Boat.bmp printed into " + pdf + "\n");
    EXPECT_NE(Pdf_Info(pdf).find("Pages:           1"), std::string::npos);

    // A file that cannot be read: the reason on stderr and a failing status, nothing printed.
    EXPECT_EQ(Print_Command(dir.Path(), dir.File("none.bmp"), log), 1);
    EXPECT_EQ(log, "morvel: Sorry, could not read the file.\n");
    // Later tests in this process must not inherit the dead socket.
    unsetenv("CUPS_SERVER");
}

} // namespace
} // namespace morvel
