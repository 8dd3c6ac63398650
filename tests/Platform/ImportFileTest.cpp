#include "Platform/ImportFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "Support/QtPrinters.h"
#include "Support/SpecialFiles.h"

using Platform::ImportFile;

namespace {

void putImportFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Only the chosen name itself, and only a regular file: a link is never
// followed (not even to a file that would read), nothing else is opened (a
// FIFO would block a plain open), and nothing past the limit is read.
TEST(ImportFile, ReadsOnlyARegularFileItselfWithinTheLimit) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString words = dir.filePath("words.txt");
    putImportFile(words, "tofu\nmiso\n");
    ASSERT_TRUE(QFile::link(words, dir.filePath("link.txt")));
    ASSERT_TRUE(QFile::link(dir.filePath("nowhere.txt"), dir.filePath("dangling.txt")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("fifo.txt")).constData(), 0600), 0);
    ASSERT_TRUE(bindUnixSocket(dir.filePath("socket.txt")));
    ASSERT_TRUE(QFile::link("/dev/null", dir.filePath("device.txt")));

    const ImportFile read = ImportFile::read(words, 10);
    EXPECT_TRUE(read.ok());
    EXPECT_EQ(read.content, "tofu\nmiso\n");

    using Problem = ImportFile::Problem;
    const struct {
        const char* name;
        qint64 limit;
        Problem problem;
    } refused[] = {
        {"link.txt", 100, Problem::NotAPlainFile},     {"dangling.txt", 100, Problem::NotAPlainFile},
        {"folder.txt", 100, Problem::NotAPlainFile},   {"fifo.txt", 100, Problem::NotAPlainFile},
        {"socket.txt", 100, Problem::NotAPlainFile},   {"device.txt", 100, Problem::NotAPlainFile},
        {"missing.txt", 100, Problem::Missing},        {"words.txt", 9, Problem::TooLarge},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const ImportFile file = ImportFile::read(dir.filePath(c.name), c.limit);
        EXPECT_EQ(file.problem, c.problem);
        EXPECT_TRUE(file.content.isEmpty());
        EXPECT_FALSE(file.detail.isEmpty());
    }
}
