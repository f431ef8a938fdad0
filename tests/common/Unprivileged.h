#pragma once
// Tests of what permissions forbid, run when the suite runs as root too (root reads and writes
// any file, so such a test used to skip itself there, and its faults went unseen). As root,
// the test program runs again as "nobody", this one test only: a child that drops its groups
// and ids before the program starts, with a home and temporary folder of its own. The child's
// log stands in this test's, and its verdict is this test's.
#include <string>
#include <sys/types.h>
#include <vector>

namespace unprivileged {
// The user the child runs as.
uid_t user();
gid_t group();
// This run is the child started by runInChild.
bool inChild();
// What the root run handed to the child (a folder it prepared, say); empty elsewhere.
std::string handedOver();
// Runs the current test again as "nobody", with `groups` as its supplementary groups and
// `handOver` for handedOver(); a failure or crash of that run fails this test. Root only.
void runInChild(const std::vector<gid_t>& groups = {}, const std::string& handOver = {});
// Whether the test's body runs here: in the child, or when the suite does not run as root. As
// root it runs the test as "nobody" first (runInChild) and says false: the caller returns.
//   if (!unprivileged::runHere())
//       return;
bool runHere();
} // namespace unprivileged
