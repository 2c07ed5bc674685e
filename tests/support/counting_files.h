// A file system that counts the reads and writes made through the files it opens, passing
// everything on to the file system it wraps.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/files.h"

namespace svnx::testing {

// One instance is shared by a CountingFiles and the files it has opened, so the numbers are totals
// over those files, not per file.
struct TransferCounts {
    int reads = 0;
    int writes = 0;
    // May be left empty, in which case writes go ahead without a call.
    std::function<void(int)> onWrite;  // called with the count before each write
    int failingWrites = 0;             // this many writes from now on fail as the disk full
};

// Only the handles returned by open, create and replace are wrapped. Calls such as
// installDirectory, keepVersion and readVersion go straight to the wrapped file system, so
// transfers made inside them do not show in the counts.
class CountingFiles final : public Files {
  public:
    explicit CountingFiles(std::unique_ptr<Files> inner) : inner_(std::move(inner)) {}

    // Files opened directly through this reference are not wrapped: they leave the counts alone
    // and are not affected by failWrites.
    Files& inner() { return *inner_; }
    // Returns a copy, so a test can keep it and compare it with a later one; transfers made
    // afterwards do not change it.
    TransferCounts counts() const { return *counts_; }
    // Clears the two totals only. The hook and any write failures still pending stay in force.
    void resetCounts() { counts_->reads = counts_->writes = 0; }
    void onWrite(std::function<void(int)> hook) { counts_->onWrite = std::move(hook); }
    // Sets the number of failures still to come rather than adding to it, so 0 cancels those
    // pending.
    void failWrites(int count) { counts_->failingWrites = count; }

    std::string drives() const override { return inner_->drives(); }
    bool isRemovable(char d) const override { return inner_->isRemovable(d); }
    bool isRemote(char d) const override { return inner_->isRemote(d); }
    char currentDrive() const override { return inner_->currentDrive(); }
    DosError changeDrive(char d) override { return inner_->changeDrive(d); }
    DosResult<std::string> currentDirectory(char d) const override {
        return inner_->currentDirectory(d);
    }
    DosError changeDirectory(std::string_view p) override { return inner_->changeDirectory(p); }
    DosResult<std::unique_ptr<File>> open(std::string_view p, Access a, int share) override {
        return wrap(inner_->open(p, a, share));
    }
    DosResult<std::unique_ptr<File>> create(std::string_view p) override {
        return wrap(inner_->create(p));
    }
    DosError remove(std::string_view p) override { return inner_->remove(p); }
    DosError rename(std::string_view from, std::string_view to, bool replace) override {
        return inner_->rename(from, to, replace);
    }
    DosError makeDirectory(std::string_view p) override { return inner_->makeDirectory(p); }
    DosError removeDirectory(std::string_view p) override { return inner_->removeDirectory(p); }
    DosResult<std::vector<DirEntry>> find(std::string_view pattern,
                                          std::uint8_t attributes) const override {
        return inner_->find(pattern, attributes);
    }
    DosResult<std::uint8_t> attributes(std::string_view p) const override {
        return inner_->attributes(p);
    }
    DosResult<std::uint64_t> freeSpace(char d) const override { return inner_->freeSpace(d); }
    // A replacement needs its own wrapper because it has commit and version calls that a plain
    // File wrapper does not forward. On an error there is nothing to wrap, so the caller gets null
    // and the error of the wrapped file system.
    DosResult<std::unique_ptr<Replacement>> replace(std::string_view p) override {
        auto made = inner_->replace(p);
        if (!made.ok()) return {nullptr, made.error};
        return {std::make_unique<CountingReplacement>(std::move(made.value), counts_),
                DosError::None};
    }
    void removeLeftovers(std::string_view d) override { inner_->removeLeftovers(d); }
    DosError installDirectory(std::string_view p, std::span<const NamedBytes> f) override {
        return inner_->installDirectory(p, f);
    }
    DosError keepVersion(std::string_view p, const VersionPruning& prune) override {
        return inner_->keepVersion(p, prune);
    }
    DosResult<std::vector<FileVersion>> versions(std::string_view p) const override {
        return inner_->versions(p);
    }
    DosResult<std::vector<std::uint8_t>> readVersion(std::string_view p, int n) const override {
        return inner_->readVersion(p, n);
    }
    LockAttempt lockForEditing(std::string_view p) override { return inner_->lockForEditing(p); }

  private:
    // Counts the transfers of a file opened by the wrapped file system (File or Replacement).
    template <class Base>
    class Counting : public Base {
      public:
        // Takes over the wrapped handle and a share of the counts, so the counts stay valid even
        // if this file outlives the CountingFiles that opened it.
        Counting(std::unique_ptr<Base> inner, std::shared_ptr<TransferCounts> counts)
            : inner_(std::move(inner)), counts_(std::move(counts)) {}
        DosResult<std::size_t> read(std::span<std::uint8_t> buffer) override {
            // Counted before the call is passed on, so a read that fails or returns no bytes
            // counts as well.
            ++counts_->reads;
            return inner_->read(buffer);
        }
        DosError write(std::span<const std::uint8_t> bytes) override {
            ++counts_->writes;
            // The hook runs after counting but before the failure check, so it can decide the fate
            // of this very write. If it calls failWrites(1) when given 3, the third write fails,
            // failingWrites drops back to 0 and the fourth goes through.
            if (counts_->onWrite) counts_->onWrite(counts_->writes);
            if (counts_->failingWrites > 0) {
                --counts_->failingWrites;
                // The wrapped file never sees a refused write, so none of its bytes arrive, not
                // even in part. The write has still been counted.
                return DosError::DiskFull;
            }
            return inner_->write(bytes);
        }
        DosError seek(std::uint64_t offset) override { return inner_->seek(offset); }
        DosResult<std::uint64_t> length() override { return inner_->length(); }
        DosError sync() override { return inner_->sync(); }
        DosResult<FileTime> fileTime() override { return inner_->fileTime(); }
        DosError setFileTime(FileTime time) override { return inner_->setFileTime(time); }
        DosError close() override { return inner_->close(); }

      protected:
        // Protected rather than private because CountingReplacement forwards its additional calls
        // through it.
        std::unique_ptr<Base> inner_;
        std::shared_ptr<TransferCounts> counts_;
    };
    using CountingFile = Counting<File>;
    // Adds just the calls particular to a replacement; reads and writes are counted by the base
    // template, as for plain files.
    class CountingReplacement final : public Counting<Replacement> {
      public:
        using Counting<Replacement>::Counting;
        DosError commit() override { return inner_->commit(); }
        void keepReplacedVersion(VersionPruning prune) override {
            inner_->keepReplacedVersion(std::move(prune));
        }
        DosError versionError() const override { return inner_->versionError(); }
    };

    DosResult<std::unique_ptr<File>> wrap(DosResult<std::unique_ptr<File>> opened) {
        // A failed open is returned untouched with its error. On success only the handle is
        // swapped for the counting one, and the rest of the result stays as it was.
        if (opened.ok())
            opened.value = std::make_unique<CountingFile>(std::move(opened.value), counts_);
        return opened;
    }

    std::unique_ptr<Files> inner_;
    // Created with the object and never reseated, so files opened before a resetCounts or
    // failWrites call obey it too.
    std::shared_ptr<TransferCounts> counts_ = std::make_shared<TransferCounts>();
};

}  // namespace svnx::testing
