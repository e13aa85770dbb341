#include "platform/navigation/Crowd.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace Platform::Navigation {
namespace {

/// How near the end of a border a crossing counts as one at its end, in world units.
constexpr float CornerTolerance = 1e-4f;

/// How much further than it can walk a wish reaches when it is turned along a border, so that what
/// is left of it after the turn still asks for full speed.
constexpr float SlideReach = 1e4f;

Vector2 RightOf(Vector2 direction) {
    return {direction.y, -direction.x};
}

/// Whether the agent would avoid the other if the other were not itself. It reads only the fields
/// of the agent that a neighbour question holds.
bool Meets(const Agent& agent, const Agent& other) {
    return (agent.CollidesWith & other.Layer) != 0 &&
           agent.Elevation < other.Elevation + other.Height &&
           other.Elevation < agent.Elevation + agent.Height;
}

bool Avoids(const Agent& agent, const Agent& other) {
    return &agent != &other && Meets(agent, other);
}

/// The same, of an agent as its grid holds it.
bool Meets(const Agent& agent, const GridMember& other) {
    return (agent.CollidesWith & other.Layer) != 0 && agent.Elevation < other.Top &&
           other.Elevation < agent.Elevation + agent.Height;
}

bool Avoids(const Agent& agent, const GridMember& other) {
    return &agent != other.Body && Meets(agent, other);
}

bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

bool SameBits(Vector2 a, Vector2 b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y);
}

/// The way out of the relative velocities that lead to a collision: its direction, and how far it
/// is (negative when the present velocity is already safe).
struct Escape {
    Vector2 Normal;
    float Depth;
};

Escape EscapeFromDisc(Vector2 velocity, Vector2 centre, float radius, Vector2 fallback) {
    const Vector2 outward = velocity - centre;
    const float length = Length(outward);
    return {length > 1e-6f ? outward / length : fallback, radius - length};
}

/// The colliding velocities form a cone towards the other agent, with its tip rounded off where
/// the collision would come later than `horizon`.
Escape EscapeFromCone(Vector2 velocity, Vector2 offset, float radius, float horizon) {
    const Vector2 fromTip = velocity - offset / horizon;
    const float towards = Dot(fromTip, offset);
    if (towards < 0 && towards * towards > radius * radius * LengthSquared(fromTip)) {
        return EscapeFromDisc(velocity, offset / horizon, radius / horizon, -Normalized(offset));
    }
    const float squared = LengthSquared(offset);
    const float side = Cross(offset, fromTip) > 0 ? -1 : 1;
    const float tangent = std::sqrt(squared - radius * radius);
    const Vector2 normal = (RightOf(offset) * (side * tangent) - offset * radius) / squared;
    return {normal, -Dot(velocity, normal)};
}

}  // namespace

Agent& Crowd::Add() {
    Agent& agent = *m_agents.emplace_back(std::make_unique<Agent>());
    agent.m_index = m_agents.size() - 1;
    return agent;
}

void Crowd::Remove(Agent& agent) {
    const size_t index = agent.m_index;
    std::swap(m_agents[index], m_agents.back());
    m_agents[index]->m_index = index;
    m_agents.pop_back();
    m_gridHoldsRemoved = true;
}

void Crowd::RebuildIfStale() {
    if (std::exchange(m_gridHoldsRemoved, false)) {
        RebuildGrid();
    }
}

void Crowd::RebuildGrid() {
    m_grid.Rebuild(m_agents);
    m_answersKnown = 0;
    m_gridDrift = 0;
    m_gridRadiusChanged = false;
    for (const auto& agent : m_agents) {
        agent->m_gridPosition = agent->Position;
        agent->m_gridRadius = agent->Radius;
        agent->m_inGrid = true;
    }
}

void Crowd::Place(Agent& agent, Vector2 position, float radius) {
    agent.Position = position;
    agent.Radius = radius;
    if (!agent.m_inGrid) {
        return;
    }
    m_gridRadiusChanged = m_gridRadiusChanged || radius != agent.m_gridRadius;
    const double dx = static_cast<double>(position.x) - agent.m_gridPosition.x;
    const double dy = static_cast<double>(position.y) - agent.m_gridPosition.y;
    // Written so that a distance that is not a number is kept, and then nothing is known.
    if (const double drift = std::sqrt(dx * dx + dy * dy); !(drift <= m_gridDrift)) {
        m_gridDrift = drift;
    }
}

AgentGrid::SquaredRadii Crowd::SquaredRadiiInCircle(Vector2 centre, float radius) {
    RebuildIfStale();
    if (m_gridRadiusChanged) {
        return {.Known = false};
    }
    return m_grid.SquaredRadiiNear(centre, radius + m_grid.LargestRadius());
}

AgentGrid::SquaredRadii Crowd::SquaredRadiiWithin(Vector2 centre, float radius, double within,
                                                  double enough) {
    RebuildIfStale();
    if (m_gridRadiusChanged || !std::isfinite(m_gridDrift)) {
        return {.Known = false};
    }
    return m_grid.SquaredRadiiWithin(centre, radius + m_grid.LargestRadius(),
                                     within - m_gridDrift * (1 + 0x1p-40), enough);
}

AgentGrid::SquaredRadii Crowd::SquaredRadiiInSquare(Vector2 centre, float radius, double within) {
    RebuildIfStale();
    if (m_gridRadiusChanged || !std::isfinite(m_gridDrift)) {
        return {.Known = false};
    }
    return m_grid.SquaredRadiiInSquare(centre, radius + m_grid.LargestRadius(),
                                       within - m_gridDrift * (1 + 0x1p-40));
}

void Crowd::FindInCircle(Vector2 centre, float radius, std::vector<const Agent*>& found) {
    found.clear();
    VisitInCircle(centre, radius, [&](const Agent& agent) {
        found.push_back(&agent);
        return true;
    });
}

void Crowd::Step(double time) {
    MeasureVelocities(static_cast<float>(time - std::exchange(m_time, time)));
    RebuildGrid();
    m_gridHoldsRemoved = false;
    m_lastAdvised = nullptr;
    // The owner may have given the crowd other ground since the last step.
    m_bordersKnown = false;
    // An agent's advice reads nothing of another's, so they are advised cell by cell, where one
    // agent's neighbours are mostly the last one's, and their records at hand.
    for (const Agent* agent : m_grid.Agents()) {
        Advise(*m_agents[agent->m_index]);
    }
    for (const auto& agent : m_agents) {
        agent->m_steered = false;
    }
}

void Crowd::MeasureVelocities(float elapsed) {
    for (const auto& agent : m_agents) {
        if (std::exchange(agent->m_isNew, false) || agent->Locked) {
            agent->m_velocity = Vector2(0);
        } else if (elapsed > 0) {
            // Anything faster than it can walk is a teleport, and says nothing of what comes next.
            const Vector2 velocity = (agent->Position - agent->m_lastPosition) / elapsed;
            agent->m_velocity = ClampLength(velocity, agent->m_maxSpeed);
        }
        agent->m_lastPosition = agent->Position;
    }
}

void Crowd::Advise(Agent& agent) {
    // The target of an agent that was not steered is stale, and the others take it to be standing.
    const bool stands = agent.Locked || !agent.m_steered || !(agent.m_desiredSpeed > 0);
    agent.m_computedTarget = stands ? agent.Position : agent.m_target;
    agent.m_computedSpeed = stands ? 0 : agent.m_desiredSpeed;
    const Vector2 toTarget = agent.m_target - agent.Position;
    const float distance = Length(toTarget);
    if (stands || agent.CollidesWith == 0 || distance < 1e-5f) {
        return;
    }

    // What lies beyond the target is not in the way.
    const float horizon =
        Clamp(distance / agent.m_desiredSpeed, DesiredTimeStep, agent.AgentTimeHorizon);
    FindNeighbours(agent, horizon);
    if (m_neighbours.empty()) {
        m_choice.Clear();
        KeepToGround(agent, toTarget * (agent.m_desiredSpeed / distance), distance);
        return;
    }
    if (IsLastAdvised(agent)) {
        agent.m_computedTarget = m_lastAdvised->m_computedTarget;
        agent.m_computedSpeed = m_lastAdvised->m_computedSpeed;
        return;
    }
    Avoid(agent, toTarget, distance, horizon);
    RememberAdvice(agent);
}

void Crowd::Avoid(Agent& agent, Vector2 toTarget, float distance, float horizon) {
    m_choice.Clear();
    for (const Neighbour& neighbour : m_neighbours) {
        KeepOff(agent, *neighbour.Other);
        AvoidAgent(agent, *neighbour.Other, horizon);
    }
    Vector2 wish = Lerp(toTarget * (agent.m_desiredSpeed / distance), NeighboursFlow(),
                        agent.FlowFollowingStrength);
    if (!m_choice.Allows(wish)) {
        wish = LeanRight(wish, agent.m_maxSpeed);
    } else if (agent.FlowFollowingStrength <= 0) {
        KeepToGround(agent, wish, distance);
        return;
    }

    AvoidBorders(agent);
    Steer(agent, wish, distance);
}

// With nobody in its way an agent heads straight for its target, which may still take it off the
// ground: a way is planned from corner to corner, and one that gave way to others is no longer on
// the line between them. So a border that the straight course would cross has its say, and only
// then is the advice other than the agent's own target and speed.
void Crowd::KeepToGround(Agent& agent, Vector2 wish, float distance) {
    // Held back by the border, it walks along it at full speed: the part of its wish that runs
    // along the border can be small, and it would creep towards the corner beyond which it is free.
    if (AvoidBordersCrossed(agent, wish)) {
        Steer(agent, wish * (SlideReach * agent.m_maxSpeed / Length(wish)), distance);
    }
}

void Crowd::Steer(Agent& agent, Vector2 wish, float distance) const {
    const Vector2 velocity = m_choice.NearestTo(wish, agent.m_maxSpeed);
    agent.m_computedTarget = agent.Position + Normalized(velocity) * distance;
    agent.m_computedSpeed = Length(velocity);
}

// All of an agent that its advice reads, its neighbours and its place among them aside.
bool Crowd::StandAlike(const Agent& a, const Agent& b) {
    return SameBits(a.Position, b.Position) && SameBits(a.m_target, b.m_target) &&
           SameBits(a.m_velocity, b.m_velocity) && SameBits(a.Radius, b.Radius) &&
           SameBits(a.Elevation, b.Elevation) && SameBits(a.Height, b.Height) &&
           a.Layer == b.Layer && a.CollidesWith == b.CollidesWith &&
           SameBits(a.Priority, b.Priority) &&
           SameBits(a.FlowFollowingStrength, b.FlowFollowingStrength) &&
           SameBits(a.AgentTimeHorizon, b.AgentTimeHorizon) &&
           SameBits(a.ObstacleTimeHorizon, b.ObstacleTimeHorizon) &&
           a.MaxNeighbours == b.MaxNeighbours && SameBits(a.m_desiredSpeed, b.m_desiredSpeed) &&
           SameBits(a.m_maxSpeed, b.m_maxSpeed);
}

// Agents that stand alike among the same neighbours are advised alike: the advice reads nothing
// else of the agent but whether it comes before or after each neighbour, and the others do not
// change during a step. In a press most agents are the last one over again.
bool Crowd::IsLastAdvised(const Agent& agent) const {
    const Agent* last = m_lastAdvised;
    if (last == nullptr || m_neighbours.size() != m_lastNeighbours.size() ||
        !StandAlike(agent, *last)) {
        return false;
    }
    for (size_t i = 0; i < m_neighbours.size(); ++i) {
        const Agent& other = *m_neighbours[i].Other;
        if (&other != m_lastNeighbours[i].Other ||
            (agent.m_index < other.m_index) != (last->m_index < other.m_index)) {
            return false;
        }
    }
    return true;
}

void Crowd::RememberAdvice(const Agent& agent) {
    m_lastAdvised = &agent;
    std::swap(m_neighbours, m_lastNeighbours);
}

// The nearer an agent is to a standstill the further it leans, so that a jam becomes a roundabout.
Vector2 Crowd::LeanRight(Vector2 wish, float maxSpeed) const {
    const float progress = Dot(m_choice.NearestTo(wish, maxSpeed), wish);
    const float hindrance = 1 - Clamp01(progress / std::max(LengthSquared(wish), 1e-10f));
    return Lerp(wish, RightOf(wish), SymmetryBreakingBias + hindrance * hindrance);
}

bool Crowd::NeighbourQuestion::operator==(const NeighbourQuestion& other) const {
    return SameBits(Centre, other.Centre) && SameBits(Farthest, other.Farthest) &&
           CollidesWith == other.CollidesWith && SameBits(Elevation, other.Elevation) &&
           SameBits(Height, other.Height) && Wanted == other.Wanted;
}

// In a press most agents ask what the one before them asked: the same spot, layers and reach. So
// when a question comes again, each reach's answer is found for whoever asks, with one more than
// wanted in case the asker is among them, and kept until the question or the grid changes. Ranks
// are strict, so leaving the asker out of the nearest few and one gives exactly the nearest few of
// the others. A question asked for the first time is answered for the asker alone, as cheaply as
// before, since nothing says that another will ask it.
void Crowd::FindNeighbours(const Agent& agent, float horizon) {
    const size_t wanted = std::max(agent.MaxNeighbours, 0);
    const float farthest = agent.Radius + m_grid.LargestRadius() + 2 * agent.m_maxSpeed * horizon;
    const NeighbourQuestion question{agent.Position,  farthest,     agent.CollidesWith,
                                     agent.Elevation, agent.Height, wanted};
    const bool askedAgain = question == m_question;
    if (!askedAgain) {
        m_question = question;
        m_answersKnown = 0;
    }

    // In a crowd the nearest few are close by, so look further only while some are missing.
    size_t level = 0;
    for (float reach = std::min(2 * m_grid.CellSize(), farthest);;
         reach = std::min(2 * reach, farthest), ++level) {
        m_neighbours.clear();
        if (!askedAgain) {
            m_nearest.Reset(wanted, reach * reach);
            m_grid.OfferNear(agent.Position, reach, m_nearest,
                             [&](const GridMember& other) { return Avoids(agent, other); });
            for (const auto& found : m_nearest.Sorted()) {
                m_neighbours.push_back({found.DistanceSquared(), found.Other});
            }
        } else {
            if (level == m_answersKnown) {
                if (level == m_answers.size()) {
                    m_answers.emplace_back();
                }
                m_answers[level].Reset(wanted + 1, reach * reach);
                m_grid.OfferNear(agent.Position, reach, m_answers[level],
                                 [&](const GridMember& other) { return Meets(agent, other); });
                ++m_answersKnown;
            }
            for (const auto& found : m_answers[level].Sorted()) {
                if (found.Other != &agent && m_neighbours.size() < wanted) {
                    m_neighbours.push_back({found.DistanceSquared(), found.Other});
                }
            }
        }
        if (m_neighbours.size() >= wanted || !(reach < farthest)) {
            break;
        }
    }
}

Vector2 Crowd::NeighboursFlow() const {
    Vector2 sum(0);
    for (const Neighbour& neighbour : m_neighbours) {
        sum += neighbour.Other->m_velocity;
    }
    return sum / static_cast<float>(m_neighbours.size());
}

// In a press the limits of AvoidAgent cannot all be met, and give. This one never does: whatever
// the other is up to, an agent takes no more than its half of the gap between them.
void Crowd::KeepOff(const Agent& agent, const Agent& other) {
    const Vector2 away = agent.Position - other.Position;
    const float distance = Length(away);
    const float gap = std::max(distance - agent.Radius - other.Radius, 0.0f);
    const float fastest = gap / 2 / DesiredTimeStep;
    if (distance > 1e-6f && fastest < agent.m_maxSpeed) {
        m_choice.Add(away / distance, -fastest, true);
    }
}

void Crowd::AvoidAgent(const Agent& agent, const Agent& other, float horizon) {
    const Vector2 offset = other.Position - agent.Position;
    const Vector2 velocity = agent.m_velocity - other.m_velocity;
    const float radius = agent.Radius + other.Radius;

    // Two on the very same spot must still pick opposite ways.
    const Vector2 apart(agent.m_index < other.m_index ? -1 : 1, 0);
    const Escape escape =
        LengthSquared(offset) > radius * radius
            ? EscapeFromCone(velocity, offset, radius, horizon)
            : EscapeFromDisc(velocity, offset / DesiredTimeStep, radius / DesiredTimeStep, apart);

    float share = 1;
    if (other.m_steered && !other.Locked && Avoids(other, agent)) {
        const float priorities = agent.Priority + other.Priority;
        // The lower priority gets more of the dodging, and less of the room that is left.
        const float weight = escape.Depth > 0 ? other.Priority : agent.Priority;
        share = priorities > 0 ? weight / priorities : 0.5f;
    }
    m_choice.Add(escape.Normal, Dot(agent.m_velocity, escape.Normal) + share * escape.Depth, false);
}

void Crowd::AvoidBorders(const Agent& agent) {
    if (!Ground || (agent.Layer & GroundLayers) == 0 || !(agent.ObstacleTimeHorizon > 0)) {
        return;
    }
    FindBorders(agent);
    for (const auto& [from, to] : m_borders) {
        const Vector2 inward = -RightOf(Normalized(to - from));
        const float clearance = Dot(agent.Position - from, inward);
        const bool alongside = (Dot(agent.Position - from, to - from) >= 0 || TurnAt(from) > 0) &&
                               (Dot(agent.Position - to, from - to) >= 0 || TurnAt(to) > 0);
        if (alongside && clearance > -agent.Radius) {
            m_choice.Add(inward, -std::max(clearance, 0.0f) / agent.ObstacleTimeHorizon, true);
        }
    }
}

// Agents that stand on one spot are advised one after another, and each asks for the same borders.
void Crowd::FindBorders(const Agent& agent) {
    const float distance = agent.m_maxSpeed * agent.ObstacleTimeHorizon;
    if (m_bordersKnown && SameBits(agent.Position, m_bordersPoint) &&
        SameBits(distance, m_bordersDistance)) {
        return;
    }
    m_borders.clear();
    Ground->BordersNear(agent.Position, distance, m_borders);
    m_bordersKnown = true;
    m_bordersPoint = agent.Position;
    m_bordersDistance = distance;
}

// The corners of a way lie where the ground turns round water or a cliff, and a course aimed at
// one meets the border there and nowhere else; so a crossing at such a corner does not count, or
// an agent could never walk onto it. Where the ground ends in a point, a crossing of a border's
// line just past its end counts too, or an agent held by the other border would slip out past the
// point. A border that the agent is already beyond does not count: it came there by other means
// than walking, and is let walk back.
bool Crowd::AvoidBordersCrossed(const Agent& agent, Vector2 wish) {
    if (!Ground || (agent.Layer & GroundLayers) == 0 || !(agent.ObstacleTimeHorizon > 0)) {
        return false;
    }
    FindBorders(agent);
    const Vector2 course = wish * agent.ObstacleTimeHorizon;
    bool crossed = false;
    for (const auto& [from, to] : m_borders) {
        const Vector2 edge = to - from;
        const float length = Length(edge);
        const Vector2 inward = -RightOf(edge / length);
        const float clearance = Dot(agent.Position - from, inward);
        const float closing = -Dot(course, inward);
        if (!(clearance >= 0 && closing > clearance)) {
            continue;
        }
        const Vector2 crossing = agent.Position + course * (clearance / closing);
        const float along = Dot(crossing - from, edge) / length;
        if (CornerLetsBy(from, -along) || CornerLetsBy(to, along - length)) {
            continue;
        }
        m_choice.Add(inward, -clearance / agent.ObstacleTimeHorizon, true);
        crossed = true;
    }
    return crossed;
}

// `beyond` is how far past the corner, along the border, the course crosses its line: negative
// when the crossing is on the border itself.
bool Crowd::CornerLetsBy(Vector2 corner, float beyond) const {
    const float turn = TurnAt(corner);
    return beyond > 0 ? !(turn > 0) : beyond > -CornerTolerance && turn < 0;
}

// The ground lies on the left of each border. Where one border ends and the next turns off to the
// left, the ground is a point, and an agent beyond the end of either border is still held by it;
// where the next turns off to the right, the ground turns round the corner. Positive for a turn to
// the left, negative for one to the right, and 0 where the next border is not among those near.
float Crowd::TurnAt(Vector2 corner) const {
    const auto ending =
        std::ranges::find_if(m_borders, [&](const auto& b) { return b.To == corner; });
    const auto starting =
        std::ranges::find_if(m_borders, [&](const auto& b) { return b.From == corner; });
    return ending != m_borders.end() && starting != m_borders.end()
               ? Cross(corner - ending->From, starting->To - corner)
               : 0;
}

}  // namespace Platform::Navigation
