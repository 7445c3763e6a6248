#pragma once
// Work done as a user of the system other than root: in a child process that has taken the user's
// ids (its uid, its gid and no other groups), so that what the program checks against the user
// running it meets root's files as a user meets them.
#include <functional>
#include <string>

#include "testkit/system_user.hpp"

namespace korvanta::testkit {

// Runs `work` as `user` in a child process and gives back what it returned, or a text beginning
// "child: " when the child could not take the user's ids or ended otherwise.
std::string as_user(const SystemUser& user, const std::function<std::string()>& work);

}  // namespace korvanta::testkit
