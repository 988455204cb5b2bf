#pragma once

namespace engine {

enum class BlendMode {
    Alpha,     // source over, straight alpha
    Additive,  // source × alpha + destination
    None,      // copy
};

} // namespace engine
