// The run's dealings with the user through the user-interface port: questions, stop boxes and
// the window's event pump. Under the web front nobody is asked: a question or a stop box is
// written to the trace instead.
#pragma once

#include <string_view>

namespace tobra::frame {

// A question to the user: on the desktop a box with the exclamation icon and OK/No (OK the
// default; any other answer is No); under the web front the text goes to the trace, ending
// " !! POR WEB", and the answer is OK. Returns true for OK.
bool askQuestion(std::string_view text, std::string_view title);

// A stop box: on the desktop the user may end the run (the run then leaves through its common
// exit) or go on; under the web front no box is shown and the text is traced.
void stopBox(std::string_view text);

}  // namespace tobra::frame
