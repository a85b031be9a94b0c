#include "app/text.h"

namespace app {

std::string tr(const std::string& japanese) {
    return japanese;
}

}  // namespace app
