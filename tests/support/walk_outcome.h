#pragma once

#include "listing/tree_walker.h"

#include <optional>

/// A walk's result as tests compare it: the outcome, none when the walk failed, and the
/// failure's message.
struct WalkOutcome
{
    WalkOutcome() = default;
    WalkOutcome(const Result<TreeWalker::Outcome>& result)
        : outcome(result ? std::optional(result.value()) : std::nullopt), message(result.error())
    {
    }

    bool operator==(const WalkOutcome&) const = default;

    std::optional<TreeWalker::Outcome> outcome = TreeWalker::Outcome::Complete;
    QString message;
};

/// The outcome of a walk that failed.
inline constexpr std::nullopt_t WalkFailed = std::nullopt;
