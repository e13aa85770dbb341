#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Task.h"

namespace Platform {

/// Resumes the started tasks once a frame, oldest first. Components reach it through `StartTask`.
class TaskScheduler {
public:
    TaskHandle Start(const Object& owner, Task task);
    void StopAll(const Object& owner);
    void ResumeAll();
    void Clear();

private:
    std::vector<std::shared_ptr<TaskHandle::State>> m_tasks;
};

}  // namespace Platform
