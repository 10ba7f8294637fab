#pragma once

// Copying chosen data members between objects of one class, for classes
// that cannot be assigned as a whole (database objects). Internal to the host.

namespace cad {

template <class T, class... Member> void copyMembers(T& to, const T& from, Member T::*... members)
{
    ((to.*members = from.*members), ...);
}

} // namespace cad
