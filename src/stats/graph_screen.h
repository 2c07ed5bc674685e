// The graphs of the Edit screens' Alt-G: a student's cumulative average against the class,
// or the frequency distribution of a test's marks or of the class's averages, full screen,
// with paging, scrolling, a trial rescaling of the marks and its tables. The graphs only read
// the class record.
#pragma once

#include <functional>

#include "logic/stats/graphs.h"
#include "services/program_context.h"

namespace svnx {

// What the teacher asked for on leaving the graphs.
enum class GraphExit {
    ToEdit,   // back to the Edit screens
    Reports,  // open the Report menu
    Quit,     // the quit dialogue chose to leave the class for the Main Menu
};

// What the graphs do through the screens that opened them.
struct GraphHooks {
    // The trend-period dialogue; true when the period changed.
    std::function<bool()> changeTrendPeriod;
    // Whether a password is in force (the lock can be switched on).
    std::function<bool()> passwordInForce;
    // Asks for the password to switch the lock off; true when it was right.
    std::function<bool()> unlock;
};

// Checks the item and graphs it (or shows why it cannot be graphed), then puts back the Edit
// screen kept in screen page `editPage`. `locked` is the Edit screens' lock, switched here
// with Alt-0 as there.
GraphExit showGraphs(ProgramContext& ctx, GraphItem item, int editPage, bool& locked,
                     const GraphHooks& hooks);

}  // namespace svnx
