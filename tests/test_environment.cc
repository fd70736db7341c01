// The test environment of every test binary of the suite: before and after
// each test, the process-wide state of every layer the binary links is put
// back as a fresh program has it, so no test sees what an earlier one left
// and fixtures set only what their tests need.
//
// KNF_TEST_RESET names the reset of the topmost layer the binary links
// (reset_data_layer, reset_console_layer or reset_report_layer); each layer's
// reset calls the one beneath it.
#include <gtest/gtest.h>

void KNF_TEST_RESET();

namespace {

class LayerReset : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override { KNF_TEST_RESET(); }
  void OnTestEnd(const ::testing::TestInfo&) override { KNF_TEST_RESET(); }
};

class SuiteEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { KNF_TEST_RESET(); }
  void TearDown() override { KNF_TEST_RESET(); }
};

// Registered before main runs, so every test of the binary is covered.
const bool registered = [] {
  ::testing::AddGlobalTestEnvironment(new SuiteEnvironment);
  ::testing::UnitTest::GetInstance()->listeners().Append(new LayerReset);
  return true;
}();

}  // namespace
