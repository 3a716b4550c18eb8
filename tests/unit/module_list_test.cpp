// The one list of the modules, toolbox/private/kx_modules.txt, against the
// fuzz contracts, whose labels and output shapes cannot be made from it.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "contracts.h"
#include "kx_test.h"

namespace {

// The names in the list: the first word of each line that is not blank or
// a comment.
std::vector<std::string> listed_modules() {
  std::ifstream in(KX_MODULE_LIST);
  std::vector<std::string> names;
  std::string line, name;
  while (std::getline(in, line))
    if (line.rfind('#', 0) != 0 && std::istringstream(line) >> name) names.push_back(name);
  return names;
}

TEST(ModuleList, EveryListedModuleAndNoOtherHasAFuzzContract) {
  std::vector<std::string> listed = listed_modules(), contracts = kxfuzz::modules_with_contracts();
  ASSERT_FALSE(listed.empty()) << "no modules read from " << KX_MODULE_LIST;
  std::sort(listed.begin(), listed.end());
  std::sort(contracts.begin(), contracts.end());
  EXPECT_EQ(listed, contracts) << "the contracts of tests/fuzz/contracts.cpp";
}

}  // namespace
