// Injected write faults: whichever write, close or rename of a save fails, the
// save reports 0, the file that was there stays byte for byte as it was, and
// no temporary file is left beside it.

#include <gtest/gtest.h>

#include <stdexcept>

#include "store/qvx_file.h"
#include "tests/native/store_test_support.h"

using namespace quillon;

namespace {

using namespace store_test;

// File operations that count the writer's writes and fail the one asked for.
class FaultyFileOps : public FileOps {
   public:
    enum class Fault { kNone, kWriteShort, kWriteNothing, kFlush, kClose, kReplace };
    FaultyFileOps(Fault fault, int failingWrite) : fault_(fault), failingWrite_(failingWrite) {}

    bool Write(Handle file, const void* data, std::size_t size) override {
        ++writes;
        if (writes == failingWrite_ && fault_ == Fault::kWriteShort) {
            // Part of the block reaches the file, as when the disk fills up.
            FileOps::Write(file, data, size / 2);
            return false;
        }
        if (writes == failingWrite_ && fault_ == Fault::kWriteNothing) return false;
        return FileOps::Write(file, data, size);
    }
    bool Flush(Handle file) override { return fault_ != Fault::kFlush && FileOps::Flush(file); }
    bool Close(Handle file) override {
        const bool closed = FileOps::Close(file);
        return fault_ != Fault::kClose && closed;
    }
    bool Replace(const quillon::FilePath& from, const quillon::FilePath& to) override {
        return fault_ != Fault::kReplace && FileOps::Replace(from, to);
    }

    int writes = 0;

   private:
    Fault fault_;
    int failingWrite_;
};

// The factory database is what gets saved; the file it would replace holds
// another database.
class WriteFaultTest : public ::testing::Test {
   protected:
    void SetUp() override {
        ASSERT_EQ(ReadDatabase(factory_, FACTORY_DATABASE_PATH), 1);
        UnitDatabase old;
        FillRichDatabase(old);
        oldBytes_ = DatabaseImage(old);
    }

    // Puts the old file in place, saves the factory database over it with ops,
    // and checks that a failed save left everything as it was.
    void SaveExpectingFailure(FaultyFileOps& ops) {
        ScratchFolder folder;
        const std::string path = folder.File("units.qvx");
        WriteBytes(path, oldBytes_);
        EXPECT_EQ(WriteDatabase(factory_, path, ops), 0);
        EXPECT_EQ(ReadBytes(path), oldBytes_);
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"units.qvx"});
    }

    UnitDatabase factory_;
    std::string oldBytes_;
};

TEST_F(WriteFaultTest, EveryFailingWriteLeavesTheOldFileWhole) {
    using Fault = FaultyFileOps::Fault;
    ScratchFolder folder;
    FaultyFileOps counting(Fault::kNone, 0);
    ASSERT_EQ(WriteDatabase(factory_, folder.File("clean.qvx"), counting), 1);
    ASSERT_EQ(ReadBytes(folder.File("clean.qvx")), DatabaseImage(factory_));
    const int writesNeeded = counting.writes;
    ASSERT_GT(writesNeeded, 1);

    // A short write, as on a full disk, at each write in turn.
    for (int n = 1; n <= writesNeeded; ++n) {
        SCOPED_TRACE("write " + std::to_string(n) + " of " + std::to_string(writesNeeded));
        FaultyFileOps ops(Fault::kWriteShort, n);
        SaveExpectingFailure(ops);
        // The writer gives up at the failed write instead of going on.
        EXPECT_EQ(ops.writes, n);
        if (HasFailure()) return;
    }
}

TEST_F(WriteFaultTest, AFailingFlushCloseOrRenameLeavesTheOldFileWhole) {
    using Fault = FaultyFileOps::Fault;
    for (Fault fault : {Fault::kFlush, Fault::kClose, Fault::kReplace}) {
        SCOPED_TRACE(static_cast<int>(fault));
        FaultyFileOps ops(fault, 0);
        SaveExpectingFailure(ops);
    }
}

TEST(ReplaceFileWith, AFailedPieceFailsTheWholeEvenIfTheFillGoesOn) {
    ScratchFolder folder;
    const std::string path = folder.File("units.qvx");
    WriteBytes(path, "old");
    FaultyFileOps ops(FaultyFileOps::Fault::kWriteNothing, 1);
    EXPECT_EQ(ReplaceFileWith(path, ops,
                              [](const PieceWriter& put) {
                                  put("new", 3);
                                  put("er", 2);
                                  return true;
                              }),
              0);
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"units.qvx"});
}

TEST(ReplaceFileWith, AnExceptionWhileFillingRemovesTheTemporaryFile) {
    ScratchFolder folder;
    const std::string path = folder.File("units.qvx");
    WriteBytes(path, "old");
    FileOps ops;
    EXPECT_THROW(ReplaceFileWith(path, ops,
                                 [](const PieceWriter& put) -> bool {
                                     put("new", 3);
                                     throw std::runtime_error("out of memory");
                                 }),
                 std::runtime_error);
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"units.qvx"});
}

}  // namespace
