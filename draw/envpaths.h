/// \file
/// Directories named by environment variables (HOME, XDG_STATE_HOME,
/// XDG_CONFIG_HOME, XDG_PICTURES_DIR ...). As the XDG base directory rules
/// say, only an absolute path counts: a relative one is ignored, with one
/// line on standard error the first time it is met
/// ("NAME: HOME \"relhome\" is not an absolute path; ignored").
#pragma once

#include <string>

namespace zktoolkit {
/// The variable's value when it is an absolute path; "" when it is unset,
/// empty or relative (relative: the line above, once).
std::string absoluteDirectoryVariable(const char* name);
/// value when it is an absolute path; "" when it is empty or relative
/// (relative: the line above, naming the value as `what`, once).
std::string absoluteDirectory(const std::string& what, const std::string& value);
} // namespace zktoolkit
