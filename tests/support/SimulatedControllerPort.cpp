#include "support/SimulatedControllerPort.h"

namespace testsupport {

SimulatedControllerPort::SimulatedControllerPort() {
    SetResponder([this](ScriptedPort&, const Bytes& written) { controller_.Receive(written); });
}

int SimulatedControllerPort::BytesAvailable() {
    const Bytes answer = controller_.TakeOutput();
    if (!answer.empty()) Queue(answer);
    return ScriptedPort::BytesAvailable();
}

}  // namespace testsupport
