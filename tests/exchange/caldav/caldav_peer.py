"""Another CalDAV client, python3-caldav, working on a calendar the way a second machine would.

caldav_peer.py CALENDAR_URL USER PASSWORD COMMAND ...
  add UID SUMMARY [LAST_MODIFIED]      a new task (LAST_MODIFIED as 20270105T120000Z, else now)
  add-many PREFIX COUNT                COUNT new tasks PREFIX-0 .. PREFIX-(COUNT-1), UIDs the same
  change UID SUMMARY [LAST_MODIFIED]   renames the task and stamps it
  delete UID                           removes it
  add-event UID SUMMARY                an event (VEVENT), which is no task
  events                               the UIDs of every event, sorted
  list                                 every task as "UID<TAB>SUMMARY", sorted by UID
"""
import datetime
import sys
import uuid

import caldav
import icalendar


def todo_text(uid, summary, modified):
    calendar = icalendar.Calendar()
    calendar.add("prodid", "-//Listora tests//caldav peer//EN")
    calendar.add("version", "2.0")
    todo = icalendar.Todo()
    todo.add("uid", uid)
    todo.add("summary", summary)
    todo.add("dtstamp", modified)
    todo.add("created", modified)
    todo.add("last-modified", modified)
    todo.add("status", "NEEDS-ACTION")
    calendar.add_component(todo)
    return calendar.to_ical().decode()


def moment(arguments, index):
    if len(arguments) > index:
        return datetime.datetime.strptime(arguments[index], "%Y%m%dT%H%M%SZ").replace(tzinfo=datetime.timezone.utc)
    return datetime.datetime.now(datetime.timezone.utc).replace(microsecond=0)


def main():
    url, user, password, command, *arguments = sys.argv[1:]
    client = caldav.DAVClient(url=url, username=user, password=password)
    calendar = client.calendar(url=url)
    if command == "add":
        calendar.save_todo(todo_text(arguments[0], arguments[1], moment(arguments, 2)))
    elif command == "add-many":
        for i in range(int(arguments[1])):
            name = f"{arguments[0]}-{i}"
            calendar.save_todo(todo_text(name, name, moment(arguments, 2)))
    elif command == "change":
        todo = calendar.todo_by_uid(arguments[0])
        component = todo.icalendar_component
        component["summary"] = icalendar.vText(arguments[1])
        for key in ("last-modified", "dtstamp"):
            if key in component:
                del component[key]
            component.add(key, moment(arguments, 2))
        todo.save()
    elif command == "delete":
        calendar.todo_by_uid(arguments[0]).delete()
    elif command == "add-event":
        event = icalendar.Event()
        event.add("uid", arguments[0])
        event.add("summary", arguments[1])
        event.add("dtstamp", moment(arguments, 2))
        event.add("dtstart", moment(arguments, 2))
        wrapper = icalendar.Calendar()
        wrapper.add("prodid", "-//Listora tests//caldav peer//EN")
        wrapper.add("version", "2.0")
        wrapper.add_component(event)
        calendar.save_event(wrapper.to_ical().decode())
    elif command == "events":
        for uid in sorted(str(event.icalendar_component["uid"]) for event in calendar.events()):
            print(uid)
    elif command == "list":
        rows = []
        for todo in calendar.todos(include_completed=True):
            component = todo.icalendar_component
            rows.append(f"{component['uid']}\t{component.get('summary', '')}")
        for row in sorted(rows):
            print(row)
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main()
