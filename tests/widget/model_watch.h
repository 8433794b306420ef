#pragma once

#include <QAbstractItemModelTester>
#include <QAbstractItemView>

/// Watches a view's model for as long as it lives: every change the model reports is checked
/// against the rules of Qt's item models, and a broken rule fails the running test.
class ModelWatch
{
public:
    explicit ModelWatch(const QAbstractItemView& view)
        : m_tester(view.model(), QAbstractItemModelTester::FailureReportingMode::QtTest)
    {
    }

private:
    QAbstractItemModelTester m_tester;
};
