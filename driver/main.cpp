// ostrel: single-column radiative-convective model of the tropical
// atmosphere over an ocean. Reads params.in and the sounding from the
// working directory, runs the column and writes its results into output/.
#include <exception>
#include <iostream>

#include "common/fp_env.h"
#include "common/text.h"
#include "driver/input_record.h"
#include "driver/model.h"

int main() {
  ostrel::common::set_flush_to_zero();
  try {
    return ostrel::driver::run_model();
  } catch (const ostrel::common::TextError& e) {
    std::cerr << "ostrel: " << e.what() << '\n';
  } catch (const ostrel::driver::InputError& e) {
    std::cerr << "ostrel: " << e.what() << '\n';
  } catch (const std::exception& e) {
    std::cerr << "ostrel: " << e.what() << '\n';
  }
  return 1;
}
