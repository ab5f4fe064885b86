/*
 * Expands the table of shared members twice, once into assignments that restore the start values
 * and once into a list of names and addresses. In both, Block stands for the struct being walked,
 * so a row's bare member name resolves. The list points at the live members, so a reset shows
 * through it at once.
 */
#include "core/SharedState.h"
#include <type_traits>

namespace {
template <typename T>
constexpr SharedStatic::Kind KindOf() {
    if constexpr (std::is_same_v<T, int>) return SharedStatic::Kind::Int;
    else if constexpr (std::is_same_v<T, float>) return SharedStatic::Kind::Float;
    else if constexpr (std::is_same_v<T, bool>) return SharedStatic::Kind::Bool;
    else {
        static_assert(std::is_pointer_v<T>, "a shared static is an int, a float, a bool or a reference");
        return SharedStatic::Kind::Reference;
    }
}
}  // namespace

// Pointers are only set to null; the objects they named are not deleted.
void ResetSharedState() {
#define ZORBLET_RESET_MEMBER(type, name, initial) Block::name = initial;
#define ZORBLET_RESET_BLOCK(Class)                    \
    {                                                 \
        using Block = Class##State;                   \
        ZORBLET_STATE_##Class(ZORBLET_RESET_MEMBER)   \
    }
    ZORBLET_SHARED_BLOCKS(ZORBLET_RESET_BLOCK)
#undef ZORBLET_RESET_BLOCK
#undef ZORBLET_RESET_MEMBER
}

const std::vector<SharedStatic>& SharedStatics() {
    static const std::vector<SharedStatic> kAll = [] {
        std::vector<SharedStatic> all;
// Adjacent literals join, so block LevelCounter and member level give "LevelCounter.level".
#define ZORBLET_DESCRIBE_MEMBER(type, name, initial) \
        all.push_back({std::string(block) + "." #name, KindOf<type>(), &Block::name});
#define ZORBLET_DESCRIBE_BLOCK(Class)                    \
        {                                                \
            using Block = Class##State;                  \
            const char* block = #Class;                  \
            ZORBLET_STATE_##Class(ZORBLET_DESCRIBE_MEMBER)  \
        }
        ZORBLET_SHARED_BLOCKS(ZORBLET_DESCRIBE_BLOCK)
#undef ZORBLET_DESCRIBE_BLOCK
#undef ZORBLET_DESCRIBE_MEMBER
        return all;
    }();
    return kAll;
}
