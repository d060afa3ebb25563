#pragma once
// Bullet's impulse solver with its working lists sized up front. They otherwise grow to each new
// peak of touching contacts, mid-game (they never shrink, so this is room, not a per-step cost).
#include <btBulletDynamicsCommon.h>

namespace Engine::detail {

struct ContactSolver final : btSequentialImpulseConstraintSolver {
    static constexpr int Room = 256;  // contacts

    ContactSolver() {
        m_tmpSolverBodyPool.reserve(Room);
        m_tmpSolverContactConstraintPool.reserve(Room);
        m_tmpSolverContactFrictionConstraintPool.reserve(2 * Room);  // up to two directions each
        m_orderTmpConstraintPool.reserve(Room);
        m_orderFrictionConstraintPool.reserve(2 * Room);
    }
};

}  // namespace Engine::detail
