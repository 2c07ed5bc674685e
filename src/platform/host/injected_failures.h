// Failures planted by tests: the next operation of a kind on a file of a given DOS name
// fails once with the planted error, so save and load paths can be tried against a full
// disk or a refused rename without a real one.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace svnx {

enum class FileOp { Create, Open, Write, Sync, Close, Rename, Remove, Link };

class InjectedFailures {
  public:
    void add(FileOp op, std::string dosName, DosError error) {
        pending_.push_back({op, std::move(dosName), error});
    }

    // The planted error for this operation, used up; None when nothing was planted.
    DosError take(FileOp op, std::string_view dosName) {
        const auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) {
            return p.op == op && p.dosName == dosName;
        });
        if (it == pending_.end()) return DosError::None;
        const DosError error = it->error;
        pending_.erase(it);
        return error;
    }

  private:
    struct Pending {
        FileOp op;
        std::string dosName;
        DosError error;
    };
    std::vector<Pending> pending_;
};

}  // namespace svnx
